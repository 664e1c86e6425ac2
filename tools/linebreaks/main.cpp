// Writes where a line may break in every text the game ships, so that the
// game lays out Japanese, Chinese, Korean and Russian as readers of each
// expect without carrying ICU at run time.
//
// Usage: linebreaks --out FILE --table language.json [--keep-whole FILE]
//                   [--korean-texts FILE...]
//
// The output maps each paragraph (a text cut at its newlines) to the byte
// offsets, inside the paragraph, at which a new line may begin:
//   { "version": 1, "paragraphs": { "<paragraph>": [offset, ...], ... } }
// A paragraph shipped in several languages gets the breaks of the first
// column that has it; the columns agree wherever texts are shared (numbers,
// names), because those carry no break of their own.
#include <nlohmann/json.hpp>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The ICU locale each language column is broken with. Japanese breaks
// between phrases (the phrase keyword exists since ICU 72).
struct Column {
    const char* key;
    const char* locale;
};
constexpr Column kColumns[] { { "EN", "en" }, { "KO", "ko" }, { "ES", "es" }, { "RU", "ru" },
    { "ZH", "zh" }, { "HI", "hi" }, { "DE", "de" }, { "JA", "ja@lw=phrase" }, { "FR", "fr" }, { "ID", "id" } };

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::unique_ptr<icu::BreakIterator> Open(bool line, const char* locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(line ? icu::BreakIterator::createLineInstance(icu::Locale(locale), status)
                                                : icu::BreakIterator::createWordInstance(icu::Locale(locale), status));
    if (U_FAILURE(status) || !it)
        throw std::runtime_error(std::string("ICU has no break rules for ") + locale + ": " + u_errorName(status));
    return it;
}

// The offsets at which an iterator over a UTF-8 text finds a boundary.
std::set<std::int32_t> Boundaries(icu::BreakIterator& it, std::string_view utf8)
{
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU cannot read a text: ") + u_errorName(status));
    it.setText(text, status);
    std::set<std::int32_t> found;
    for (std::int32_t at = it.first(); at != icu::BreakIterator::DONE; at = it.next())
        if (at > 0 && at < static_cast<std::int32_t>(utf8.size()))
            found.insert(at);
    utext_close(text);
    return found;
}

std::uint32_t DecodeAt(std::string_view s, std::size_t at, std::size_t* length = nullptr)
{
    const auto b = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    const unsigned lead = b(at);
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
    std::uint32_t cp = n == 1 ? lead : n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t i = 1; i < n; ++i)
        cp = (cp << 6) | (b(at + i) & 0x3F);
    if (length)
        *length = n;
    return cp;
}

bool IsCyrillicLetter(std::uint32_t cp) { return cp >= 0x0400 && cp <= 0x04FF; }

// ICU breaks after any word; Russian typesetting keeps a one-letter
// preposition or conjunction ("в", "и", "с", "к", "о", "у", "а", "я") on
// the line of the word it leads. A break right after a lone Cyrillic
// letter and its space is dropped.
void BindOneLetterWords(std::string_view paragraph, std::set<std::int32_t>& breaks)
{
    for (auto it = breaks.begin(); it != breaks.end();) {
        std::size_t end = static_cast<std::size_t>(*it);
        std::size_t word = end;
        while (word > 0 && paragraph[word - 1] == ' ')
            --word;
        // The letter before the spaces, and what is before it.
        std::size_t start = word;
        while (start > 0 && (static_cast<unsigned char>(paragraph[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0)
            --start;
        bool lone = word < end && start < word && IsCyrillicLetter(DecodeAt(paragraph, start));
        if (lone && start > 0) {
            const char before = paragraph[start - 1];
            // A space, an opening bracket or quote, or the last byte of "«".
            lone = before == ' ' || before == '(' || before == '"' || before == '\xAB';
        }
        it = lone ? breaks.erase(it) : std::next(it);
    }
}

bool IsHan(std::uint32_t cp) { return (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF); }

// Breaks that fall between two Han characters of one dictionary word are
// dropped: ICU's line rules allow a break after every ideograph, but a
// reader of Chinese expects a word to stay on one line.
void KeepChineseWords(std::string_view paragraph, const std::set<std::int32_t>& words, std::set<std::int32_t>& breaks)
{
    for (auto it = breaks.begin(); it != breaks.end();) {
        const std::size_t at = static_cast<std::size_t>(*it);
        std::size_t before = at;
        while (before > 0 && (static_cast<unsigned char>(paragraph[before - 1]) & 0xC0) == 0x80)
            --before;
        if (before > 0)
            --before;
        const bool inside = !words.count(*it) && IsHan(DecodeAt(paragraph, before)) && IsHan(DecodeAt(paragraph, at));
        it = inside ? breaks.erase(it) : std::next(it);
    }
}

// ICU's line rules let Hangul break between any two syllables; Korean is
// set with its words whole, breaking at spaces (and around brackets), so
// only the breaks that are also word boundaries stay.
void KeepKoreanWords(const std::set<std::int32_t>& words, std::set<std::int32_t>& breaks)
{
    for (auto it = breaks.begin(); it != breaks.end();)
        it = words.count(*it) ? std::next(it) : breaks.erase(it);
}

std::vector<std::string_view> Paragraphs(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view p = text.substr(start, end - start);
        if (!p.empty() && p.back() == '\r')
            p.remove_suffix(1);
        if (!p.empty())
            out.push_back(p);
        start = end + 1;
    }
    return out;
}

class Breaker {
public:
    explicit Breaker(std::vector<std::string> keepWhole)
        : m_keepWhole(std::move(keepWhole))
    {
    }

    void Add(std::string_view text, const std::string& locale)
    {
        for (std::string_view paragraph : Paragraphs(text)) {
            const std::string key(paragraph);
            if (m_found.count(key))
                continue;
            auto& lines = Iterator(m_lines, true, locale);
            std::set<std::int32_t> breaks = Boundaries(lines, paragraph);
            if (locale == "ru")
                BindOneLetterWords(paragraph, breaks);
            if (locale == "zh")
                KeepChineseWords(paragraph, Boundaries(Iterator(m_words, false, locale), paragraph), breaks);
            if (locale == "ko")
                KeepKoreanWords(Boundaries(Iterator(m_words, false, locale), paragraph), breaks);
            for (const std::string& word : m_keepWhole)
                for (std::size_t at = paragraph.find(word); at != std::string_view::npos; at = paragraph.find(word, at + 1))
                    breaks.erase(breaks.upper_bound(static_cast<std::int32_t>(at)),
                        breaks.lower_bound(static_cast<std::int32_t>(at + word.size())));
            m_found[key] = std::vector<std::int32_t>(breaks.begin(), breaks.end());
        }
    }

    nlohmann::ordered_json Json() const
    {
        nlohmann::ordered_json paragraphs = nlohmann::ordered_json::object();
        for (const auto& [paragraph, breaks] : m_found)
            paragraphs[paragraph] = breaks;
        return { { "version", 1 }, { "paragraphs", paragraphs } };
    }

private:
    using Iterators = std::map<std::string, std::unique_ptr<icu::BreakIterator>>;
    static icu::BreakIterator& Iterator(Iterators& all, bool line, const std::string& locale)
    {
        auto& it = all[locale];
        if (!it)
            it = Open(line, locale.c_str());
        return *it;
    }

    std::vector<std::string> m_keepWhole;
    Iterators m_lines;
    Iterators m_words;
    std::map<std::string, std::vector<std::int32_t>> m_found;
};

int Run(int argc, char** argv)
{
    std::string out, table, keepFile;
    std::vector<std::string> korean;
    std::vector<std::string>* list = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
            list = nullptr;
        } else if (arg == "--table" && i + 1 < argc) {
            table = argv[++i];
            list = nullptr;
        } else if (arg == "--keep-whole" && i + 1 < argc) {
            keepFile = argv[++i];
            list = nullptr;
        } else if (arg == "--korean-texts") {
            list = &korean;
        } else if (list) {
            list->push_back(arg);
        } else {
            std::cerr << "linebreaks: unexpected argument " << arg << "\n";
            return 2;
        }
    }
    if (out.empty() || table.empty()) {
        std::cerr << "usage: linebreaks --out FILE --table language.json [--keep-whole FILE] [--korean-texts FILE...]\n";
        return 2;
    }

    const nlohmann::json rows = nlohmann::json::parse(ReadFile(table));
    if (!rows.is_array())
        throw std::runtime_error(table + " is not an array of rows");
    std::vector<std::string> keepWhole;
    if (!keepFile.empty()) {
        std::istringstream lines(ReadFile(keepFile));
        for (std::string line; std::getline(lines, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                line.pop_back();
            if (!line.empty() && line.front() != '#')
                keepWhole.push_back(line);
        }
    }
    Breaker breaker(std::move(keepWhole));
    for (const Column& column : kColumns)
        for (const auto& row : rows)
            if (row.contains(column.key) && row[column.key].is_string())
                breaker.Add(row[column.key].get<std::string>(), column.locale);
    for (const std::string& path : korean)
        breaker.Add(ReadFile(path), "ko");

    // Written whole and moved into place, so a failed run leaves no half file.
    const std::string temporary = out + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << breaker.Json().dump(0) << "\n";
        if (!file.flush())
            throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), out.c_str()) != 0)
        throw std::runtime_error("cannot move " + temporary + " to " + out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "linebreaks: " << e.what() << "\n";
        return 1;
    }
}
