/*
 * Fills the TableManager store from the JSON table files and keeps the accounts of how those files
 * are read. LoadNext runs one entry of a fixed list of parts per call, and LoadLocalData simply
 * calls it until nothing is left. The JSON tables and tile sets pass through ReadJson, which
 * reaches the disk through a process-wide ledger that counts reads and, while keeping is on, holds
 * each file's text and parse result for later callers. Order matters: the block catalogue is
 * loaded first, and its offsets are shifted in the last part.
 */
#include "tables/TableLoader.h"

#include "platform/base/LineBreaks.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "tables/TableManager.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

namespace {

// The whole file as a JSON array, or nothing (logged) when it is missing or
// malformed.
std::optional<Json> LoadArray(std::string_view path)
{
    std::string problem;
    auto json = TableLoader::ReadArray(path, problem);
    if (!json)
        Log::Error("Tables: " + std::string(path) + ": " + problem);
    return json;
}

// Clears the target before reading, so a failed load leaves it empty instead of holding old rows.
// An empty array counts as success here; callers that need a row must check for one themselves.
template <class Record>
bool LoadRecords(std::string_view path, std::vector<Record>& out)
{
    out.clear();
    auto json = LoadArray(path);
    if (!json)
        return false;
    out.reserve(json->size());
    for (const Json& element : *json) {
        // A fresh record per element, so a key missing from one row cannot inherit the value of
        // the row before it.
        Record record {};
        from_json(element, record);
        out.push_back(std::move(record));
    }
    return true;
}

// Only the first element of a bonus file counts.
bool LoadFirstBonus(std::string_view path, int& out)
{
    out = 0;
    std::vector<TableScore> rows;
    if (!LoadRecords(path, rows))
        return false;
    // LoadRecords accepts an empty array, so this case needs its own failure; the bonus then stays
    // 0.
    if (rows.empty()) {
        Log::Error("Tables: " + std::string(path) + " holds no bonus");
        return false;
    }
    out = rows.front().bonus;
    return true;
}

// An empty path gives a null sprite without asking the resource loader.
const Sprite* SpriteAt(const std::string& path) { return path.empty() ? nullptr : Resources::GetSprite(path); }

bool LoadTileSet(const std::string& path, TileSet& set)
{
    set = TileSet {};
    set.name = path;
    std::string problem;
    auto json = TableLoader::ReadJson(path, problem);
    // ReadJson succeeds on any well-formed JSON and leaves the problem empty then, so the reason
    // for a wrong top level is set here before it is logged.
    if (json && !json->is_object())
        problem = "the top level is not an object";
    if (!json || !json->is_object()) {
        Log::Error("Tables: tile set " + path + ": " + problem);
        return false;
    }
    JsonUtil::ReadField(*json, "array_tileSet", set.tilePaths);
    JsonUtil::ReadField(*json, "sprite_shadow", set.shadowPath);
    JsonUtil::ReadField(*json, "sprite_gray", set.grayPath);
    JsonUtil::ReadField(*json, "sprite_special", set.specialPath);
    // An empty tile path still adds a null entry, which keeps array_tileSet index for index in
    // step with tilePaths.
    for (const std::string& tile : set.tilePaths)
        set.array_tileSet.push_back(SpriteAt(tile));
    set.sprite_shadow = SpriteAt(set.shadowPath);
    set.sprite_gray = SpriteAt(set.grayPath);
    set.sprite_special = SpriteAt(set.specialPath);
    return true;
}

// The rows of a language file, in file order, into the ten dictionaries.
void StoreLanguageRows(const Json& rows)
{
    // Nothing is cleared first: new rows are laid over what the dictionaries hold, and keys the
    // rows do not mention keep their texts.
    LanguageData& language = TableManager::Instance().language;
    for (const Json& element : rows) {
        TableLanguageData row;
        from_json(element, row);
        language.dic_korean[row.key] = row.KO;
        language.dic_english[row.key] = row.EN;
        language.dic_spanish[row.key] = row.ES;
        language.dic_russian[row.key] = row.RU;
        language.dic_chinese[row.key] = row.ZH;
        language.dic_hindi[row.key] = row.HI;
        language.dic_german[row.key] = row.DE;
        language.dic_japanese[row.key] = row.JA;
        language.dic_french[row.key] = row.FR;
        language.dic_indonesio[row.key] = row.ID;
    }
}

} // namespace

bool TableLoader::InParts::LoadNext()
{
    using Part = bool (*)(TableManager&);
    static constexpr Part kParts[] = {
        [](TableManager& tables) {
            // Each record moves into its own shared object, so its address stays the same when the
            // catalogue vector moves its elements. The old catalogue is dropped even when the read
            // failed.
            std::vector<TableBlock> blocks;
            const bool ok = LoadRecords(BLOCK_INFO, blocks);
            tables.block.blocks.clear();
            tables.block.blocks.reserve(blocks.size());
            for (TableBlock& block : blocks)
                tables.block.blocks.push_back(std::make_shared<TableBlock>(std::move(block)));
            return ok;
        },
        [](TableManager& tables) { return LoadRecords(BLOCK_SPAWN, tables.block.spawnDatas); },
        [](TableManager& tables) { return LoadRecords(MISSION, tables.mission.missions); },
        [](TableManager& tables) {
            // The results are joined with &= and not &&, so a failure in one file does not keep
            // the remaining score files from being loaded and logged.
            bool ok = LoadFirstBonus(GAPS, tables.score.gap);
            ok &= LoadFirstBonus(EDGE, tables.score.edge);
            ok &= LoadFirstBonus(CLEAR, tables.score.clear);
            ok &= LoadRecords(COMBO, tables.score.combo);
            return ok;
        },
        [](TableManager&) {
            auto rows = LoadArray(LANGUAGE);
            if (rows)
                StoreLanguageRows(*rows);
            return rows.has_value();
        },
        [](TableManager&) {
            // Where the shipped texts may break; without it they break by
            // simple rules, which is worse but no reason to stop.
            LineBreaks::Load();
            return true;
        },
        [](TableManager& tables) {
            // One bad tile set makes the part fail, but the good ones are still stored. The offset
            // shift below runs either way: file x values 0, 2 and 4 become -2, 0 and 2.
            bool ok = true;
            tables.tileSet.tileSets.clear();
            for (const std::string& path : Resources::ListFolder(TILE_SET_FOLDER, ".json")) {
                TileSet set;
                if (LoadTileSet(path, set))
                    tables.tileSet.tileSets.push_back(std::move(set));
                else
                    ok = false;
            }
            if (tables.tileSet.tileSets.empty()) {
                Log::Error("Tables: no tile set under " + std::string(TILE_SET_FOLDER));
                ok = false;
            }
            // The file measures x from two columns left of the anchor; from
            // here on every offset is relative to the anchor itself. The
            // catalogue was replaced by the first part, so this runs exactly
            // once per loaded block.
            for (const auto& block : tables.block.blocks)
                for (TableTile& tile : block->tile)
                    tile.x -= BLOCK_FILE_ANCHOR_X;
            return ok;
        },
    };
    // A call after the last part does nothing, so this object cannot shift the block offsets a
    // second time.
    if (m_next >= std::size(kParts))
        return false;
    // The index advances whether or not the part succeeds, so a failed part is not retried, and
    // m_ok stays false once any part has failed. With seven parts, the seventh call makes m_next 7
    // and returns false.
    m_ok &= kParts[m_next++](TableManager::Instance());
    return m_next < std::size(kParts);
}

bool TableLoader::LoadLocalData()
{
    InParts load;
    while (load.LoadNext()) {
    }
    return load.Loaded();
}

bool TableLoader::SetLangueData(const std::string& languageData)
{
    std::string problem;
    // Parses the text in hand, so the ledger neither counts nor keeps it.
    auto json = ParseArray(languageData, problem);
    if (!json) {
        Log::Error("Tables: " + std::string(LANGUAGE) + ": " + problem);
        return false;
    }
    StoreLanguageRows(*json);
    return true;
}

namespace {

std::optional<Json> ParseJson(std::string_view text, std::string& problem)
{
    std::string error;
    auto json = JsonUtil::Parse(text, &error);
    if (!json)
        problem = "malformed JSON: " + error;
    return json;
}

// An empty input passes through untouched, leaving the problem that the earlier step wrote.
std::optional<Json> ExpectArray(std::optional<Json> json, std::string& problem)
{
    if (json && !json->is_array()) {
        problem = "the top level is not an array";
        return std::nullopt;
    }
    return json;
}

} // namespace

namespace {

// `parsed` tells a file not yet parsed from one whose parse failed, as `json` is empty in both
// cases. An empty `text` records that the file was missing.
struct KeptRead {
    std::optional<std::string> text;
    bool parsed = false;
    std::optional<Json> json;
    std::string problem;
};

// The transparent std::less<> lets a string_view be looked up without building a string.
struct ReadLedger {
    bool keep = false;
    std::map<std::string, KeptRead, std::less<>> kept;
    std::map<std::string, std::size_t, std::less<>> reads;
    std::size_t total = 0;
};

ReadLedger& Ledger()
{
    static ReadLedger ledger;
    return ledger;
}

std::optional<std::string> ReadFromDisk(std::string_view path)
{
    ReadLedger& ledger = Ledger();
    // Counted before the load, so an attempt on a missing file counts as well.
    ++ledger.total;
    auto counted = ledger.reads.find(path);
    if (counted == ledger.reads.end())
        counted = ledger.reads.emplace(std::string(path), 0).first;
    ++counted->second;
    return Resources::LoadText(path);
}

// The kept read of a file, made now when there is none yet; nullptr when
// reads are not kept.
KeptRead* Kept(std::string_view path)
{
    ReadLedger& ledger = Ledger();
    if (!ledger.keep)
        return nullptr;
    auto it = ledger.kept.find(path);
    if (it == ledger.kept.end()) {
        KeptRead read;
        read.text = ReadFromDisk(path);
        // Map nodes do not move, so the returned pointer survives later insertions; it dies when
        // KeepReads(false) clears the map. A missing file is kept too, and is not looked for again
        // until then.
        it = ledger.kept.emplace(std::string(path), std::move(read)).first;
    }
    return &it->second;
}

std::optional<Json> ParseText(const std::optional<std::string>& text, std::string& problem)
{
    if (!text) {
        problem = "missing";
        return std::nullopt;
    }
    return ParseJson(*text, problem);
}

} // namespace

std::optional<std::string> TableLoader::ReadText(std::string_view path)
{
    if (KeptRead* kept = Kept(path))
        return kept->text;
    return ReadFromDisk(path);
}

std::optional<Json> TableLoader::ReadJson(std::string_view path, std::string& problem)
{
    KeptRead* kept = Kept(path);
    if (!kept)
        return ParseText(ReadFromDisk(path), problem);
    // Parsed on first demand only, so ReadText alone costs no parse. The problem is stored beside
    // the result so that a later caller gets the same message as the first.
    if (!kept->parsed) {
        kept->json = ParseText(kept->text, kept->problem);
        kept->parsed = true;
    }
    if (!kept->json)
        problem = kept->problem;
    return kept->json;
}

void TableLoader::KeepReads(bool keep)
{
    ReadLedger& ledger = Ledger();
    ledger.keep = keep;
    // Only the kept copies go; the read counts carry on. Passing true again leaves existing copies
    // in place.
    if (!keep)
        ledger.kept.clear();
}

std::size_t TableLoader::FilesRead() { return Ledger().total; }

std::size_t TableLoader::MostReadsOfOneFile()
{
    // With three files read 1, 1 and 3 times this gives 3, while FilesRead gives 5; before any
    // read both are 0.
    std::size_t most = 0;
    for (const auto& [path, count] : Ledger().reads)
        most = std::max(most, count);
    return most;
}

std::optional<Json> TableLoader::ReadArray(std::string_view path, std::string& problem)
{
    // The kept parse is the one before the array check, so the check runs anew on each call.
    return ExpectArray(ReadJson(path, problem), problem);
}

std::optional<Json> TableLoader::ParseArray(std::string_view text, std::string& problem)
{
    return ExpectArray(ParseJson(text, problem), problem);
}
