#include "screens/StorageNotice.h"

#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/widgets/Button.h"
#include "tables/TextKeys.h"
#include "ui/UiKit.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace UiKit;

namespace {

// What the player has been told in this process, kept outside the scene so
// that nothing is said twice however often the scene is built.
struct StorageNoticeMemory {
    bool unreadableTold = false;
    bool repairedTold = false;
    StorageProblem toldProblem = StorageProblem::None;
};

constexpr float kCardWidth = 620.0f;
constexpr Color kSoft = Color::Hex(0xc9d3ea);

} // namespace

const char* StorageNotice::KeyFor(StorageProblem problem)
{
    switch (problem) {
    case StorageProblem::ReadOnly:
        return TextKeys::STORAGE_READ_ONLY.data();
    case StorageProblem::Full:
        return TextKeys::STORAGE_DISK_FULL.data();
    case StorageProblem::NotAFile:
        return TextKeys::STORAGE_NOT_A_FILE.data();
    case StorageProblem::BrowserRefused:
        return TextKeys::STORAGE_BROWSER_REFUSED.data();
    case StorageProblem::BrowserFull:
        return TextKeys::STORAGE_BROWSER_FULL.data();
    case StorageProblem::Failed:
    case StorageProblem::None:
        break;
    }
    return TextKeys::STORAGE_WRITE_FAILED.data();
}

void StorageNotice::Update()
{
    Prefs& prefs = Prefs::Store();
    StorageNoticeMemory& memory = Context::Current().Get<StorageNoticeMemory>();
    const StorageProblem problem = prefs.Problem();
    if (problem == StorageProblem::None) {
        // Saving works again: the warning is over, and trouble later on is
        // news again.
        memory.toldProblem = StorageProblem::None;
        if (m_topic == Topic::CannotSave)
            Close();
    }
    if (m_topic == Topic::Unreadable || m_topic == Topic::Repaired)
        return;
    if (prefs.Repaired() && !memory.repairedTold) {
        memory.repairedTold = true;
        Show(Topic::Repaired, TextKeys::STORAGE_TITLE_REPAIRED.data(), TextKeys::STORAGE_REPAIRED.data(),
            prefs.DamagedCopy());
        return;
    }
    if (prefs.FoundUnreadable() && !memory.unreadableTold) {
        memory.unreadableTold = true;
        const std::string& copy = prefs.UnreadableCopy();
        Show(Topic::Unreadable, TextKeys::STORAGE_TITLE_READ.data(),
            copy.empty() ? TextKeys::STORAGE_UNREADABLE_KEPT.data() : TextKeys::STORAGE_UNREADABLE.data(), copy);
        return;
    }
    if (problem != StorageProblem::None && problem != memory.toldProblem) {
        memory.toldProblem = problem;
        Show(Topic::CannotSave, TextKeys::STORAGE_TITLE_SAVE.data(), KeyFor(problem), "");
    }
}

void StorageNotice::Show(Topic topic, const char* titleKey, const char* messageKey, const std::string& where)
{
    Close();
    m_layer = CreateLayer(LAYER_NAME, Color::Hex(0x000000, 0.62f));
    if (!m_layer)
        return;
    m_topic = topic;
    m_messageKey = messageKey;
    Log::Info(std::string("Storage notice: ") + messageKey + (where.empty() ? "" : " (" + where + ")"));

    // The card grows to hold the place of the kept copy.
    const bool withPlace = !where.empty();
    const Vector2 size { kCardWidth, withPlace ? 620.0f : 480.0f };
    const float top = size.y * 0.5f;
    Node* card = AddPanel(m_layer, "Card", { 0.0f, 60.0f }, size)->GetNode();
    AddLabel(card, "Title", titleKey, { 0.0f, top - 70.0f }, { 540.0f, 64.0f }, Style(38.0f, kGold, true, 1.5f));
    TextStyle body = Style(28.0f, Color::White());
    body.wrap = true;
    AddLabel(card, "Message", messageKey, { 0.0f, top - 205.0f }, { 540.0f, 180.0f }, body);
    if (withPlace) {
        // The path is the player's own; it is shown as it is, in small type.
        TextStyle path = Style(22.0f, kSoft);
        path.wrap = true;
        AddInset(card, "Where", { 0.0f, top - 375.0f }, { 560.0f, 120.0f });
        // The folder on one line and the file on the next, so that neither
        // is broken in the middle of a name.
        const fs::path place(where);
        AddText(card, "Path", place.parent_path().string() + "/\n" + place.filename().string(),
            { 0.0f, top - 375.0f }, { 530.0f, 104.0f }, path);
    }
    Button* ok = AddButton(card, "Ok", "Sprites/UI/Buttons/small_green", { 0.0f, 85.0f - top }, { 260.0f, 92.0f });
    AddButtonCaption(ok, TextKeys::STORAGE_OK, 34.0f);
    m_clicks.push_back(ok->onClick.Subscribe([this] { Close(); }));
    if (Engine* engine = Engine::Current())
        m_backKey = engine->CaptureBackKey([this] { Close(); });
}

void StorageNotice::Close()
{
    m_clicks.clear();
    m_backKey.Reset();
    if (m_layer)
        Node::Destroy(m_layer);
    m_layer = nullptr;
    m_topic = Topic::None;
    m_messageKey.clear();
}

void StorageNotice::OnDestroy() { Close(); }
