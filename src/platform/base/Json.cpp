#include "platform/base/Json.h"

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

} // namespace JsonUtil
