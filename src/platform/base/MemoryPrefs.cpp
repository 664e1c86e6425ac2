/*
 * Answers typed reads from a map of variants and replaces or erases entries on writes. A getter
 * finds the key and then asks the variant for exactly its own type, so an absent key and a value
 * of another type both end in the caller's default. Writes go through Put, except a string landing
 * on a string, which SetString handles itself.
 */
#include "platform/base/MemoryPrefs.h"

int MemoryPrefs::GetInt(std::string_view key, int defaultValue)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    // get_if answers null rather than throwing when another type is held, and converts nothing:
    // after SetFloat("a", 2.0f), GetInt("a", 7) gives 7.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float MemoryPrefs::GetFloat(std::string_view key, float defaultValue)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryPrefs::GetString(std::string_view key, const std::string& defaultValue)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryPrefs::Put(std::string_view key, Value value)
{
    // Looking the key up first keeps a write of a known key allocation-free.
    if (auto it = m_values.find(key); it != m_values.end())
        it->second = std::move(value);
    else
        m_values.emplace(std::string(key), std::move(value));
}

void MemoryPrefs::SetInt(std::string_view key, int value) { Put(key, value); }
void MemoryPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void MemoryPrefs::SetString(std::string_view key, const std::string& value)
{
    // A string over a string reuses the stored one's buffer.
    if (auto it = m_values.find(key); it != m_values.end())
        if (std::string* stored = std::get_if<std::string>(&it->second)) {
            stored->assign(value);
            return;
        }
    // Reached for an absent key or one holding a number; Put then replaces the whole value, type
    // included.
    Put(key, value);
}
bool MemoryPrefs::HasKey(std::string_view key) { return m_values.contains(key); }

void MemoryPrefs::DeleteKey(std::string_view key)
{
    if (auto it = m_values.find(key); it != m_values.end())
        m_values.erase(it);
}
void MemoryPrefs::DeleteAll() { m_values.clear(); }

bool MemoryPrefs::StringEquals(std::string_view key, std::string_view text)
{
    auto it = m_values.find(key);
    // Null stands for both an absent key and another type, so an empty text matches a stored empty
    // string but not a missing one.
    const std::string* value = it == m_values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value && *value == text;
}
