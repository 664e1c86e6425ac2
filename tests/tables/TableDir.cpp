/*
 * Builds a throwaway directory of JSON tables for each object and deletes it when the object is
 * destroyed. The constructor fills it through Write with a full default set, so a test replaces or
 * removes just the files it cares about. Resources is pointed at the directory by Use, not by the
 * constructor.
 */
#include "TableDir.h"

#include "platform/base/Resources.h"
#include "tables/TextKeys.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string LanguageTable()
{
    // Every required key, with a distinct text in each column.
    std::string text = "[";
    bool first = true;
    for (std::string_view key : TextKeys::ALL) {
        const std::string k(key);
        text += first ? "" : ",";
        first = false;
        // The key is pasted in unescaped, so it must hold no quote or backslash. For
        // "quit_explain" the FR text is "fr quit_explain", which shows a test which column was
        // read.
        text += R"({"key":")" + k + R"(","KO":"ko )" + k + R"(","EN":"en )" + k + R"(","ES":"es )" + k
            + R"(","RU":"ru )" + k + R"(","ZH":"zh )" + k + R"(","HI":"hi )" + k + R"(","DE":"de )" + k
            + R"(","JA":"ja )" + k + R"(","FR":"fr )" + k + R"(","ID":"id )" + k + R"("})";
    }
    return text + "]";
}

std::string BlockTable()
{
    // Seventeen monominoes are enough for the guided first game's ids.
    std::string text = "[";
    // The single cell lies at x 2, which the loader's shift of two columns left turns into (0, 0).
    for (int id = 1; id <= 17; ++id)
        text += (id > 1 ? "," : "") + std::string(R"({"index":)") + std::to_string(id)
            + R"(,"tile":[{"x":2,"y":0}]})";
    return text + "]";
}

} // namespace

TableDir::TableDir()
{
    // The process id separates test processes running side by side, the counter separates objects
    // within one process.
    static std::atomic<int> counter { 0 };
    m_root = fs::temp_directory_path()
        / ("bp_tables_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(m_root);
    fs::create_directories(m_root / "Table" / "TileSet");
    Write("Table/block_info", BlockTable());
    Write("Table/block_spawn", R"([{"index":1,"probabillity":3,"score":0},{"index":2,"probabillity":1,"score":100}])");
    Write("Table/mission", R"([{"index":1,"line":3,"type":0,"reward":1},{"index":2,"line":4,"type":2,"reward":2}])");
    Write("Table/gaps", R"([{"bonus":150}])");
    Write("Table/edge", R"([{"bonus":300}])");
    Write("Table/clear", R"([{"bonus":1000}])");
    Write("Table/combo", R"([{"combo":1,"bonus":10},{"combo":2,"bonus":20}])");
    Write("Table/language", LanguageTable());
    Write("Table/TileSet/TILE_SET_A",
        R"({"array_tileSet":["Sprites/Tiles/A/tile_0","Sprites/Tiles/A/tile_1"],)"
        R"("sprite_shadow":"Sprites/Tiles/A/shadow","sprite_gray":"Sprites/Tiles/A/gray",)"
        R"("sprite_special":"Sprites/Tiles/A/special"})");
}

TableDir::~TableDir()
{
    // With an error_code a failed delete is not thrown; an exception leaving a destructor would
    // end the program.
    std::error_code ec;
    fs::remove_all(m_root, ec);
}

void TableDir::Write(const std::string& resourcePath, const std::string& text) const
{
    // The folder must exist already, as ofstream creates none.
    std::ofstream out(m_root / (resourcePath + ".json"), std::ios::binary | std::ios::trunc);
    out << text;
}

void TableDir::Remove(const std::string& resourcePath) const { fs::remove(m_root / (resourcePath + ".json")); }

void TableDir::Use() const { Resources::SetRoots({ m_root.string() }); }
