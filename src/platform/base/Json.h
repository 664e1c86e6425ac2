#pragma once

// JSON through nlohmann/json. Records get one to_json / from_json pair each;
// ordered_json is used where the stored key order is part of the format.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace JsonUtil {

// Parses without throwing; the error text is filled on failure.
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
std::optional<OrderedJson> ParseOrdered(std::string_view text, std::string* error = nullptr);

// What reading an integer field found. The caller words the problem for its
// own readers (a table's author, the saved game's log line).
enum class IntField {
    Missing,      // no such key: the value keeps its default
    Read,         // read into the value
    NotAnInteger, // present, of another type (a fraction, text, ...)
    OutOfRange,   // an integer that does not fit in an int
};
// Whether a null counts as a missing key (as the tables are read) or as a
// value of the wrong type (as the saved game is).
enum class NullField { IsMissing, IsWrongType };

// The one integer reader of the tables' checker and the saved game: never
// throws, never narrows a number silently.
IntField ReadInt(const Json& object, std::string_view key, int& out, NullField null);

// Reads a field when it is present and of a usable type, leaving the
// default otherwise (missing keys keep the record's default).
template <class T>
void ReadField(const Json& object, const char* key, T& out)
{
    if (!object.is_object())
        return;
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return;
    try {
        out = it->template get<T>();
    } catch (const Json::exception&) {
    }
}

} // namespace JsonUtil
