/*
 * Answers from one map of typed values. A write replaces both the value and its type, so SetInt
 * followed by SetFloat on one key makes GetInt answer its default again. Nothing here converts
 * between types or touches a file.
 */
#include "platform/MemoryPrefs.h"

int MemoryPrefs::GetInt(const std::string& key, int defaultValue)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    // get_if yields null when the key holds another type, which then reads like an absent key.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float MemoryPrefs::GetFloat(const std::string& key, float defaultValue)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryPrefs::SetInt(const std::string& key, int value) { m_values[key] = value; }
void MemoryPrefs::SetFloat(const std::string& key, float value) { m_values[key] = value; }
void MemoryPrefs::SetString(const std::string& key, const std::string& value) { m_values[key] = value; }
bool MemoryPrefs::HasKey(const std::string& key) { return m_values.contains(key); }
// Erasing an absent key does nothing.
void MemoryPrefs::DeleteKey(const std::string& key) { m_values.erase(key); }
void MemoryPrefs::DeleteAll() { m_values.clear(); }
