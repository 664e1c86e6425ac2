/*
 * Keeps one process-wide table from a paragraph's exact text to the byte offsets where a new line
 * may start. Load fetches the shipped text and hands it to Parse, which empties the table before
 * it fills it, so a missing or rejected file leaves no entries from an earlier load. Find only
 * looks up.
 */
#include "platform/base/LineBreaks.h"

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"

#include <algorithm>
#include <unordered_map>

namespace LineBreaks {

namespace {

// The is_transparent mark, together with std::equal_to<>, lets Find search with a string_view
// without building a std::string.
struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view> {}(s); }
};

std::unordered_map<std::string, std::vector<std::uint32_t>, Hash, std::equal_to<>>& Table()
{
    static std::unordered_map<std::string, std::vector<std::uint32_t>, Hash, std::equal_to<>> table;
    return table;
}

} // namespace

bool Parse(std::string_view text)
{
    Clear();
    std::string error;
    const auto json = JsonUtil::Parse(text, &error);
    if (!json || !json->is_object() || json->value("version", 0) != 1 || !json->contains("paragraphs")
        || !(*json)["paragraphs"].is_object()) {
        Log::Error("Line breaks: not a table of paragraphs" + (error.empty() ? std::string() : ": " + error));
        return false;
    }
    auto& table = Table();
    for (const auto& [paragraph, offsets] : (*json)["paragraphs"].items()) {
        if (!offsets.is_array())
            continue;
        std::vector<std::uint32_t> breaks;
        breaks.reserve(offsets.size());
        for (const Json& offset : offsets) {
            // An offset outside the paragraph would cut a line past its end.
            if (!offset.is_number_unsigned() || offset.get<std::uint64_t>() == 0
                || offset.get<std::uint64_t>() >= paragraph.size())
                continue;
            breaks.push_back(static_cast<std::uint32_t>(offset.get<std::uint64_t>()));
        }
        // The sort gives the ascending order Find's callers rely on. For a 10-byte paragraph, [7,
        // 3, 3, 0, 10] loses 0 and 10 above and ends as [3, 7].
        std::sort(breaks.begin(), breaks.end());
        breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
        table.emplace(paragraph, std::move(breaks));
    }
    return true;
}

bool Load()
{
    const auto text = Resources::LoadText(RESOURCE);
    if (!text) {
        Clear();
        Log::Info("Line breaks: no " + std::string(RESOURCE) + "; texts break at spaces and between ideographs");
        return false;
    }
    return Parse(*text);
}

void Clear() { Table().clear(); }

// The pointer holds until the next Clear, Parse or Load. A paragraph whose offsets were all
// dropped gives an empty list, not nullptr.
const std::vector<std::uint32_t>* Find(std::string_view paragraph)
{
    const auto& table = Table();
    const auto it = table.find(paragraph);
    return it == table.end() ? nullptr : &it->second;
}

} // namespace LineBreaks
