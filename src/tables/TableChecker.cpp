/*
 * Checks the shipped tables and collects each problem as a line of text instead of stopping at the
 * first. InParts runs one part per CheckNext call, in a fixed order, over a shared State that
 * holds the report and the block ids found in the catalogue, which the spawn check needs later.
 * Check runs the parts to the end, and RunCheckTables prints the result and turns it into an exit
 * code. Files are read through TableLoader, and most array tables go through ForEachEntry, which
 * names entries from 1.
 */
#include "tables/TableChecker.h"

#include "platform/base/Json.h"
#include "platform/base/Resources.h"
#include "tables/MissionData.h"
#include "tables/TableLoader.h"
#include "tables/TextKeys.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

namespace {

constexpr int MAX_SHAPE_SPAN = 6; // width + height, the size of the line list
constexpr int BOARD_SIZE = 8;
constexpr int COLOUR_KINDS = 11;
constexpr int MIN_MULTIPLIER = 2;
constexpr int MAX_MULTIPLIER = 5;
// The guided first game shows these catalogue ids.
constexpr int TUTORIAL_BLOCKS[] = { 2, 3, 17 };

const char* const LANGUAGE_COLUMNS[] = { "KO", "EN", "ES", "RU", "ZH", "HI", "DE", "JA", "FR", "ID" };

// Collects the problems in the order they are found, each as "file: entry: reason".
class Report {
public:
    void Add(std::string_view file, std::string_view entry, std::string_view reason)
    {
        std::string line(file);
        line += ": ";
        line += entry;
        line += ": ";
        line += reason;
        m_lines.push_back(std::move(line));
    }
    // Moves the lines out, so it is meant to be called once, after the checks have run.
    std::vector<std::string> Take() { return std::move(m_lines); }

private:
    std::vector<std::string> m_lines;
};

// Positions count from 0 and the names from 1, so position 0 is "entry 1".
std::string Entry(std::size_t position) { return "entry " + std::to_string(position + 1); }

// The file as a JSON array, read exactly as the loader reads it; reports and
// answers nothing otherwise.
std::optional<Json> LoadArray(Report& report, std::string_view path)
{
    std::string problem;
    auto json = TableLoader::ReadArray(path, problem);
    if (!json)
        report.Add(path, "file", problem);
    return json;
}

// Reports a field the record needs but the entry leaves out (the loader
// would quietly take 0).
bool Require(Report& report, std::string_view path, const std::string& entry, const Json& object, const char* key)
{
    // A null counts as left out, in line with ReadInt below. ReadInt accepts a missing field
    // without a word, so a check that insists on a number calls Require first.
    auto it = object.find(key);
    if (it != object.end() && !it->is_null())
        return true;
    report.Add(path, entry, std::string("has no \"") + key + "\"");
    return false;
}

// Reads an int field; a missing key keeps the default (as the loader does),
// any other type or an out-of-range number is reported.
bool ReadInt(Report& report, std::string_view path, const std::string& entry, const Json& object,
    const char* key, int& out)
{
    // The answer tells whether the entry is still usable, not whether a number was found: a
    // missing field also gives true and leaves out as the caller set it.
    switch (JsonUtil::ReadInt(object, key, out, JsonUtil::NullField::IsMissing)) {
    case JsonUtil::IntField::Missing:
    case JsonUtil::IntField::Read:
        return true;
    case JsonUtil::IntField::NotAnInteger:
        report.Add(path, entry, std::string("\"") + key + "\" is not an integer");
        return false;
    case JsonUtil::IntField::OutOfRange:
        report.Add(path, entry, std::string("\"") + key + "\" does not fit in an int");
        return false;
    }
    return false;
}

bool IsObject(Report& report, std::string_view path, const std::string& entry, const Json& element)
{
    if (element.is_object())
        return true;
    report.Add(path, entry, "not an object");
    return false;
}

// Whether a table without entries is itself a problem. Only the language check allows it.
enum class EmptyTable { IsWrong, IsAllowed };

// The per-entry walk every array table shares: reads the file as the loader
// does, reports an empty table when it is wrong, and calls `each` with the
// entry's name and position for every entry that is an object (reporting
// the others). Answers the number of entries, or nothing when the file
// could not be read at all.
template <class EachEntry>
std::optional<std::size_t> ForEachEntry(Report& report, std::string_view path, EmptyTable empty, EachEntry&& each)
{
    auto json = LoadArray(report, path);
    if (!json)
        return std::nullopt;
    if (json->empty() && empty == EmptyTable::IsWrong)
        report.Add(path, "file", "the table is empty");
    // The position counts skipped entries too, so a name always points at the real place in the
    // file.
    for (std::size_t i = 0; i < json->size(); ++i) {
        const Json& element = (*json)[i];
        const std::string entry = Entry(i);
        if (IsObject(report, path, entry, element))
            each(element, entry, i);
    }
    // Includes the entries that were not objects, so it can be larger than the number of calls to
    // each.
    return json->size();
}

// Whether the shape, as anchor-relative offsets, fits at some anchor of an
// empty board (anchors are always board cells).
bool FitsSomewhere(const std::vector<std::pair<int, int>>& cells)
{
    // Tries all 64 anchors. The anchor must lie on the board even when the shape has no cell
    // there, so a single cell at offset (8, 0) fits nowhere: the smallest column it can reach is 0
    // + 8, one past the last.
    for (int ax = 0; ax < BOARD_SIZE; ++ax)
        for (int ay = 0; ay < BOARD_SIZE; ++ay) {
            bool fits = true;
            for (auto [x, y] : cells) {
                const int cx = ax + x;
                const int cy = ay + y;
                fits = fits && cx >= 0 && cx < BOARD_SIZE && cy >= 0 && cy < BOARD_SIZE;
            }
            if (fits)
                return true;
        }
    return false;
}

// Checks the catalogue and answers the ids it defines.
std::set<int> CheckBlocks(Report& report)
{
    const std::string_view path = TableLoader::BLOCK_INFO;
    std::set<int> ids;
    // A return inside the callback ends the work on this entry only, and the walk goes on with the
    // next.
    const auto count = ForEachEntry(report, path, EmptyTable::IsWrong, [&](const Json& element, const std::string& entry, std::size_t i) {
        int index = 0;
        if (ReadInt(report, path, entry, element, "index", index)) {
            // Ids must run 1, 2, 3 and so on in file order. A left-out index stays 0 and is
            // reported here, since the expected number is at least 1.
            if (index != static_cast<int>(i) + 1)
                report.Add(path, entry,
                    "index " + std::to_string(index) + " is out of sequence, expected " + std::to_string(i + 1));
            // Added even when out of sequence, so that the spawn check does not report the same id
            // a second time as unknown.
            ids.insert(index);
        }
        auto tiles = element.find("tile");
        if (tiles == element.end() || !tiles->is_array() || tiles->empty()) {
            report.Add(path, entry, "the shape has no cells");
            return;
        }
        std::vector<std::pair<int, int>> cells;
        // Goes false when a cell cannot be used. The remaining cells are still checked, but the
        // size and fit tests are skipped, as they would judge an incomplete shape.
        bool cellsOk = true;
        for (std::size_t c = 0; c < tiles->size(); ++c) {
            const Json& cell = (*tiles)[c];
            const std::string cellEntry = entry + " cell " + std::to_string(c + 1);
            if (!IsObject(report, path, cellEntry, cell)) {
                cellsOk = false;
                continue;
            }
            int x = 0;
            int y = 0;
            // The &= evaluates both calls, so a cell with a bad x and a bad y gets a report for
            // each.
            cellsOk &= ReadInt(report, path, cellEntry, cell, "x", x);
            cellsOk &= ReadInt(report, path, cellEntry, cell, "y", y);
            // Keep the numbers small enough that the box arithmetic below
            // cannot overflow.
            if (x < -1000 || x > 1000 || y < -1000 || y > 1000) {
                report.Add(path, cellEntry, "offset lies far off any board");
                cellsOk = false;
                continue;
            }
            // The file counts x from its own anchor column, so an x equal to BLOCK_FILE_ANCHOR_X
            // becomes offset 0. The y is taken as it stands.
            const std::pair<int, int> offset { x - TableLoader::BLOCK_FILE_ANCHOR_X, y };
            if (std::find(cells.begin(), cells.end(), offset) != cells.end())
                report.Add(path, cellEntry, "repeats a cell of the shape");
            // A repeated cell is kept after its report, since it changes neither the bounding box
            // nor the fit.
            cells.push_back(offset);
        }
        if (!cellsOk || cells.empty())
            return;
        // The list is known to be non-empty here, which makes it valid to dereference the
        // iterators below.
        auto [minX, maxX] = std::minmax_element(cells.begin(), cells.end(),
            [](auto a, auto b) { return a.first < b.first; });
        auto [minY, maxY] = std::minmax_element(cells.begin(), cells.end(),
            [](auto a, auto b) { return a.second < b.second; });
        // Both ends count, so offsets from -1 to 1 make a width of 1 - (-1) + 1 = 3.
        const int width = maxX->first - minX->first + 1;
        const int height = maxY->second - minY->second + 1;
        // A 3 x 3 or 5 x 1 shape reaches exactly 6 and passes, while 4 x 3 makes 7 and is
        // reported. A shape that is too large is not tested for fit as well, so it gets one
        // report.
        if (width + height > MAX_SHAPE_SPAN) {
            report.Add(path, entry,
                "the bounding box " + std::to_string(width) + " x " + std::to_string(height)
                    + " is too large for the six-entry line list (width + height must be at most 6)");
        } else if (!FitsSomewhere(cells)) {
            report.Add(path, entry, "the shape fits at no anchor of an empty board");
        }
    });
    if (!count)
        return ids;
    // Ids follow file positions, so a catalogue of n entries should reach id n. With 16 entries,
    // blocks 2 and 3 are there and 17 is not. The message names all three blocks, so the loop
    // stops after the first miss.
    for (int id : TUTORIAL_BLOCKS)
        if (static_cast<int>(*count) < id) {
            report.Add(path, "file",
                "the guided first game needs blocks 2, 3 and 17, but the catalogue holds " + std::to_string(*count));
            break;
        }
    return ids;
}

// Checks each spawn entry by itself, then the sums of the weights. The ids are compared only when
// catalogueRead is set; without a usable catalogue every entry would be reported as naming no
// block.
void CheckSpawn(Report& report, const std::set<int>& blockIds, bool catalogueRead)
{
    const std::string_view path = TableLoader::BLOCK_SPAWN;
    // Wider than int so that the sum itself cannot overflow while it is tested. The draw needs the
    // total plus 1 as an int, so a total of exactly INT_MAX is already too much.
    long long total = 0;
    long long startWeight = 0;
    const auto count = ForEachEntry(report, path, EmptyTable::IsWrong, [&](const Json& element, const std::string& entry, std::size_t) {
        int index = 0;
        int weight = 0;
        int score = 0;
        // All three fields are read before the entry is given up, so each bad one gets its own
        // report.
        bool ok = ReadInt(report, path, entry, element, "index", index);
        ok &= ReadInt(report, path, entry, element, "probabillity", weight);
        ok &= ReadInt(report, path, entry, element, "score", score);
        if (!ok)
            return;
        if (catalogueRead && !blockIds.contains(index))
            report.Add(path, entry, "index " + std::to_string(index) + " names no block of Table/block_info");
        // A negative weight stays out of both sums, where it could cancel out positive ones.
        if (weight < 0) {
            report.Add(path, entry, "the weight " + std::to_string(weight) + " is negative");
            return;
        }
        total += weight;
        // Counts the entries that can be drawn at the start of a game. With weight 5 at score 0
        // and weight 3 at score 100, total is 8 and startWeight is 5.
        if (score <= 0)
            startWeight += weight;
    });
    // An empty table has its own report by now, and the sums would only add a second one for the
    // same cause.
    if (!count || *count == 0)
        return;
    // The draw asks the random source for a number in [1, W + 1).
    if (total >= INT_MAX)
        report.Add(path, "file", "the weights add up to more than an int can hold");
    // Entries of weight 0 add nothing, so a table whose score 0 entries all weigh 0 is reported as
    // well.
    if (startWeight == 0)
        report.Add(path, "file", "no entry with a positive weight takes part at score 0");
}

// Checks each mission on its own; the order of the rows is not judged.
void CheckMissions(Report& report)
{
    const std::string_view path = TableLoader::MISSION;
    ForEachEntry(report, path, EmptyTable::IsWrong, [&](const Json& element, const std::string& entry, std::size_t) {
        int index = 0;
        int line = 0;
        int type = 0;
        int reward = 0;
        bool ok = ReadInt(report, path, entry, element, "index", index);
        ok &= ReadInt(report, path, entry, element, "line", line);
        ok &= ReadInt(report, path, entry, element, "type", type);
        ok &= ReadInt(report, path, entry, element, "reward", reward);
        if (!ok)
            return;
        // A left-out line stays 0 and is caught here.
        if (line < 1)
            report.Add(path, entry, "asks for " + std::to_string(line) + " lines, at least 1 is needed");
        // The type decides how the reward is judged, and the chain gives at most one report. Type
        // 2 with reward 6 is outside 2 to 5, while types 0 and 1 must show exactly the amount
        // MissionData pays.
        if (type < 0 || type > 2) {
            report.Add(path, entry, "the type " + std::to_string(type) + " is not 0 (gold), 1 (score) or 2 (multiplier)");
        } else if (type == 2 && (reward < MIN_MULTIPLIER || reward > MAX_MULTIPLIER)) {
            report.Add(path, entry, "the multiplier " + std::to_string(reward) + " is not between 2 and 5");
        } else if (type == 0 && reward != MissionData::GOLD_PAID) {
            report.Add(path, entry, "a gold mission pays " + std::to_string(MissionData::GOLD_PAID) + " gold, but its reward shows "
                + std::to_string(reward));
        } else if (type == 1 && reward != MissionData::SCORE_PAID) {
            report.Add(path, entry, "a score mission pays " + std::to_string(MissionData::SCORE_PAID)
                + " points, but its reward shows " + std::to_string(reward));
        }
    });
}

void CheckBonus(Report& report, std::string_view path)
{
    auto json = LoadArray(report, path);
    if (!json)
        return;
    if (json->empty()) {
        report.Add(path, "file", "the table is empty");
        return;
    }
    // Only the first row is ever read, so a second one is a mistake that
    // would otherwise go unnoticed.
    if (json->size() != 1)
        report.Add(path, "file", "holds " + std::to_string(json->size()) + " rows; a bonus table holds exactly one");
    // Valid because an empty table has returned above. With several rows, the first is still
    // checked after the report.
    const Json& first = json->front();
    if (!IsObject(report, path, Entry(0), first))
        return;
    int bonus = 0;
    // Only the presence and type of the number matter, so the value read is not used.
    if (Require(report, path, Entry(0), first, "bonus"))
        ReadInt(report, path, Entry(0), first, "bonus", bonus);
}

void CheckCombo(Report& report)
{
    const std::string_view path = TableLoader::COMBO;
    // Step -> the entry that defines it. The lookup takes the first entry
    // of a step, so a second one would never count.
    std::map<int, std::size_t> steps;
    ForEachEntry(report, path, EmptyTable::IsWrong, [&](const Json& element, const std::string& entry, std::size_t i) {
        int combo = 0;
        int bonus = 0;
        // Both tests must pass before the step is recorded. Otherwise two entries without a
        // "combo" would both count as step 0 and be reported as repeats.
        if (Require(report, path, entry, element, "combo") && ReadInt(report, path, entry, element, "combo", combo)) {
            // A failed emplace leaves the first entry in place, so later repeats all name that
            // one. Step 3 in entries 2 and 5 gives "combo step 3 repeats entry 2" for entry 5.
            if (auto [it, fresh] = steps.emplace(combo, i); !fresh)
                report.Add(path, entry, "combo step " + std::to_string(combo) + " repeats " + Entry(it->second));
        }
        if (Require(report, path, entry, element, "bonus"))
            ReadInt(report, path, entry, element, "bonus", bonus);
    });
}

void CheckLanguage(Report& report)
{
    const std::string_view path = TableLoader::LANGUAGE;
    // The texts each key ends up with, and the row that first gave it. The
    // loader lets a later row replace an earlier one, which hides a text
    // that was written twice by mistake.
    std::map<std::string, std::map<std::string, std::string>> texts;
    std::map<std::string, std::size_t> firstRow;
    // An empty table is let through here because the loop over TextKeys::ALL then reports every
    // required key as missing.
    const auto count = ForEachEntry(report, path, EmptyTable::IsAllowed, [&](const Json& element, const std::string& entry, std::size_t i) {
        auto key = element.find("key");
        if (key == element.end() || !key->is_string() || key->get<std::string>().empty()) {
            report.Add(path, entry, "the row has no key");
            return;
        }
        // Refers to the string inside the JSON, which ForEachEntry keeps alive during the
        // callback.
        const std::string& name = key->get_ref<const std::string&>();
        if (auto [it, fresh] = firstRow.emplace(name, i); !fresh)
            report.Add(path, entry, "key " + name + " repeats " + Entry(it->second));
        // A repeated key shares one set of columns, and each row overwrites all of them. If entry
        // 1 has an EN text and entry 4 repeats the key without one, EN ends up empty.
        auto& columns = texts[name];
        for (const char* column : LANGUAGE_COLUMNS) {
            auto text = element.find(column);
            if (text != element.end() && !text->is_null() && !text->is_string()) {
                report.Add(path, entry, std::string("the ") + column + " column is not text");
                // Drops a text from an earlier row, so the column counts as empty in the final
                // pass too.
                columns[column].clear();
                continue;
            }
            columns[column] = (text == element.end() || text->is_null()) ? std::string() : text->get<std::string>();
        }
    });
    if (!count)
        return;
    for (std::string_view required : TextKeys::ALL)
        if (!texts.contains(std::string(required)))
            report.Add(path, "key " + std::string(required), "missing");
    // Runs after all rows, since only the final texts count. A required key that is missing
    // altogether is not in this map, so it gets one report and not one per column.
    for (const auto& [key, columns] : texts)
        for (const char* column : LANGUAGE_COLUMNS) {
            auto it = columns.find(column);
            if (it == columns.end() || it->second.empty())
                report.Add(path, "key " + key, std::string("empty ") + column + " text");
        }
}

// Checks every tile set file in the folder. A file that cannot be used is reported and the loop
// moves on to the next.
void CheckTileSets(Report& report)
{
    const std::string_view folder = TableLoader::TILE_SET_FOLDER;
    const auto paths = Resources::ListFolder(folder, ".json");
    if (paths.empty()) {
        report.Add(folder, "file", "no tile set found");
        return;
    }
    for (const std::string& path : paths) {
        std::string problem;
        auto json = TableLoader::ReadJson(path, problem);
        if (!json) {
            report.Add(path, "file", problem);
            continue;
        }
        if (!json->is_object()) {
            report.Add(path, "file", "the top level is not an object");
            continue;
        }
        auto tiles = json->find("array_tileSet");
        if (tiles == json->end() || !tiles->is_array() || tiles->empty()) {
            report.Add(path, "array_tileSet", "no colour sprites");
        } else {
            // Having too many sprites does not stop the check of the single paths below.
            if (tiles->size() > static_cast<std::size_t>(COLOUR_KINDS))
                report.Add(path, "array_tileSet",
                    std::to_string(tiles->size()) + " colour sprites, the tile kinds have room for 11");
            // Tests only that each path is a non-empty string, not that a sprite exists there.
            for (std::size_t i = 0; i < tiles->size(); ++i)
                if (!(*tiles)[i].is_string() || (*tiles)[i].get<std::string>().empty())
                    report.Add(path, "array_tileSet " + Entry(i), "not a sprite path");
        }
        for (const char* key : { "sprite_shadow", "sprite_gray" }) {
            auto sprite = json->find(key);
            if (sprite == json->end() || !sprite->is_string() || sprite->get<std::string>().empty())
                report.Add(path, key, "no sprite path");
        }
    }
}

} // namespace

// What one file's check leaves for a later one: the catalogue's ids for the
// spawn table.
struct TableChecker::InParts::State {
    // Shared by all parts, so the problems come out in the order the parts ran.
    Report report;
    bool catalogueRead = false;
    std::set<int> blockIds;
    // The part that the next CheckNext call runs, counted from 0.
    std::size_t next = 0;
};

TableChecker::InParts::InParts()
    : m_state(std::make_unique<State>())
{
}

// Defined here because deleting the unique_ptr needs the complete State type, which only this
// source file has.
TableChecker::InParts::~InParts() = default;

// Runs one part and answers whether more remain. There are seven parts, so the seventh call still
// does work but returns false. Further calls do nothing and return false.
bool TableChecker::InParts::CheckNext()
{
    using Part = void (*)(State&);
    // The order matters for the first two: the spawn check uses the ids the catalogue check leaves
    // behind. The lambdas capture nothing, so they convert to plain function pointers.
    static constexpr Part kParts[] = {
        [](State& s) {
            // Tells only whether the file could be read. Text that is no valid catalogue leaves
            // blockIds empty, and the next part then skips the comparison of ids.
            s.catalogueRead = TableLoader::ReadText(TableLoader::BLOCK_INFO).has_value();
            s.blockIds = CheckBlocks(s.report);
        },
        [](State& s) { CheckSpawn(s.report, s.blockIds, s.catalogueRead && !s.blockIds.empty()); },
        [](State& s) { CheckMissions(s.report); },
        [](State& s) {
            CheckBonus(s.report, TableLoader::GAPS);
            CheckBonus(s.report, TableLoader::EDGE);
            CheckBonus(s.report, TableLoader::CLEAR);
        },
        [](State& s) { CheckCombo(s.report); },
        [](State& s) { CheckLanguage(s.report); },
        [](State& s) { CheckTileSets(s.report); },
    };
    if (m_state->next >= std::size(kParts))
        return false;
    // The counter moves on before the part runs, so no part is started twice.
    kParts[m_state->next++](*m_state);
    return m_state->next < std::size(kParts);
}

std::vector<std::string> TableChecker::InParts::TakeProblems() { return m_state->report.Take(); }

std::vector<std::string> TableChecker::Check()
{
    InParts check;
    // The body is empty because the condition does the work, including the last part, whose call
    // ends the loop.
    while (check.CheckNext()) {
    }
    return check.TakeProblems();
}

// Returns 0 when there are no problems and 1 otherwise, however many there are.
int TableChecker::RunCheckTables(std::ostream& out)
{
    const auto problems = Check();
    for (const std::string& line : problems)
        out << line << '\n';
    if (problems.empty()) {
        out << "Tables are sound.\n";
        return 0;
    }
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in the tables.\n";
    return 1;
}
