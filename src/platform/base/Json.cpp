/*
 * Turns JSON text into a value or an empty optional, and reads integer fields with a precise
 * verdict. The library reports bad input by throwing; both parsers catch that here and pass its
 * message out, so callers test the optional instead. ReadInt writes its result only when the
 * number fits an int.
 */
#include "platform/base/Json.h"

#include <climits>
#include <cstdint>

namespace JsonUtil {

std::optional<Json> Parse(std::string_view text, std::string* error)
{
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error)
            *error = e.what();
        return std::nullopt;
    }
}

std::optional<OrderedJson> ParseOrdered(std::string_view text, std::string* error)
{
    try {
        return OrderedJson::parse(text.begin(), text.end());
    } catch (const OrderedJson::exception& e) {
        if (error)
            *error = e.what();
        return std::nullopt;
    }
}

IntField ReadInt(const Json& object, std::string_view key, int& out, NullField null)
{
    auto it = object.find(key);
    if (it == object.end() || (it->is_null() && null == NullField::IsMissing))
        return IntField::Missing;
    long long value = 0;
    // Tested first because is_number_integer is also true for unsigned values:
    // 18446744073709551615 read as int64 would become -1 and pass the signed range check.
    if (it->is_number_unsigned()) {
        const std::uint64_t u = it->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX))
            return IntField::OutOfRange;
        value = static_cast<long long>(u);
    } else if (it->is_number_integer()) {
        value = it->get<std::int64_t>();
        if (value < INT_MIN || value > INT_MAX)
            return IntField::OutOfRange;
    } else {
        return IntField::NotAnInteger;
    }
    out = static_cast<int>(value);
    return IntField::Read;
}

} // namespace JsonUtil
