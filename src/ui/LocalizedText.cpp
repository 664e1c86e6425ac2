/*
 * Fills a Text from the language table on enabling and on each language change until disabling
 * drops the subscription.
 */
#include "ui/LocalizedText.h"

#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "record/DataManager.h"
#include "tables/TableManager.h"

std::string LocalizedText::Get(std::string_view key) { return TableManager::Instance().language.GetLanguageText(key); }

void LocalizedText::SetKey(std::string newKey)
{
    key = std::move(newKey);
    // A disabled label only stores the key; OnEnable draws it later.
    if (IsActiveAndEnabled())
        Refresh();
}

void LocalizedText::Refresh()
{
    if (!text)
        text = GetNode()->GetComponent<Text>();
    // An empty key leaves the Text's present content alone.
    if (text && !key.empty())
        text->text = Get(key);
}

void LocalizedText::OnEnable()
{
    m_language = DataManager::Instance().event_change_language.Subscribe([this] { Refresh(); });
    Refresh();
}

void LocalizedText::OnDisable() { m_language.Reset(); }
