#pragma once

#include <filesystem>
#include <string>

// A temporary asset root holding a small, sound set of tables. Tests
// overwrite or delete single files to make the tables bad in one way, then
// point the resource loader at it.
class TableDir {
public:
    TableDir();
    ~TableDir();
    TableDir(const TableDir&) = delete;
    TableDir& operator=(const TableDir&) = delete;

    // Writes `text` to the resource path, e.g. "Table/combo" -> Table/combo.json.
    void Write(const std::string& resourcePath, const std::string& text) const;
    void Remove(const std::string& resourcePath) const;
    // Makes this directory the only asset root.
    void Use() const;

    const std::filesystem::path& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
};
