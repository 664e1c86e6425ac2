#pragma once

#include "platform/base/Json.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Fills the table store (TableManager::Instance()) from the shipped files,
// through the resource loader. The start-up scene first creates the store's
// groups (DataNode::Init), runs the table checker so that bad data stops the
// game with a clear message, and then calls LoadLocalData.
class TableLoader {
public:
    // Resource paths of the shipped tables, in loading order.
    static constexpr std::string_view BLOCK_INFO = "Table/block_info";
    static constexpr std::string_view BLOCK_SPAWN = "Table/block_spawn";
    static constexpr std::string_view MISSION = "Table/mission";
    static constexpr std::string_view GAPS = "Table/gaps";
    static constexpr std::string_view EDGE = "Table/edge";
    static constexpr std::string_view CLEAR = "Table/clear";
    static constexpr std::string_view COMBO = "Table/combo";
    static constexpr std::string_view LANGUAGE = "Table/language";
    static constexpr std::string_view TILE_SET_FOLDER = "Table/TileSet";

    // The x offset in the block file that is the anchor's column.
    static constexpr int BLOCK_FILE_ANCHOR_X = 2;

    // Loads every table in order, then moves the block offsets from the
    // file's convention to anchor-relative offsets. A file that is missing or
    // not a JSON array leaves its group empty and is logged; the result is
    // false when that happened to any file.
    static bool LoadLocalData();

    // The same load one table file at a time, for a start that spreads it
    // over frames: the files, their order and the store filled are
    // LoadLocalData's.
    class InParts {
    public:
        // Loads the next file and answers whether any is left to load.
        bool LoadNext();
        // Whether every file loaded so far loaded (LoadLocalData's answer
        // once none is left).
        bool Loaded() const { return m_ok; }

    private:
        std::size_t m_next = 0;
        bool m_ok = true;
    };

    // Stores the rows of a language file, in file order, in the ten
    // dictionaries; a later row with the same key replaces the earlier texts.
    // Text that is not a JSON array stores nothing and is logged.
    static bool SetLangueData(const std::string& languageData);

    // The one reader of the shipped JSON files, used by the loader and by
    // the table checker alike so that the two can never disagree on what a
    // file holds: the parsed file, or nothing with the problem ("missing",
    // "malformed JSON: ...", "the top level is not an array").
    static std::optional<Json> ReadJson(std::string_view path, std::string& problem);
    static std::optional<Json> ReadArray(std::string_view path, std::string& problem);
    // The same for text already in hand (the language file).
    static std::optional<Json> ParseArray(std::string_view text, std::string& problem);
    // A table file's text as it lies on disk (nothing when it is missing).
    static std::optional<std::string> ReadText(std::string_view path);

    // Start-up reads every table file once. While reads are kept (the game
    // keeps them from its first check of the tables to the end of the
    // intro's load), the checker and the loader share one read and one
    // parse of each file; ending the keeping lets the copies go. Without
    // it every call reads the file again, so a changed file is seen.
    static void KeepReads(bool keep);
    // Reads of table files from disk, all told, and the most of any one
    // file, since the process started.
    static std::size_t FilesRead();
    static std::size_t MostReadsOfOneFile();
};
