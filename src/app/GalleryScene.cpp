/*
 * Builds one still scene that lays out the sprites, a sentence per language, single glyphs and the
 * basic widgets, so that art and fonts can be looked over. Register gives the engine the Build
 * function, which puts a GalleryController on a new node and lets it create the parts in a fixed
 * order, because later parts read the sprite list that the grid loads. From then on things change
 * only through click, toggle and pointer handlers, which share the controller's labels and its
 * current page. Where art is missing, plain coloured rectangles take its place.
 */
#include "app/GalleryScene.h"

#include "app/GalleryLayout.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/base/Sprite.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Toggle.h"
#include "record/DataManager.h"
#include "record/StoredInt.h"
#include "ui/UiKit.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace GalleryLayout;

namespace {

constexpr Color kBackground = Color::Hex(0x10162A);
constexpr Color kPanel = Color::Hex(0x1C2542);
constexpr Color kInk = Color::Hex(0xE8ECF8);
constexpr Color kDim = Color::Hex(0x8E9AC0);
constexpr Color kAccent = Color::Hex(0xFFC83D);

// One cell of the grid. The path is relative to an asset root, with forward slashes and no
// extension; slice is the nine-slice border in the manifest, and 0 means none.
struct SpriteEntry {
    std::string path;
    std::string note;
    int slice = 0;
};

// The tag serves both as the name of the row's node and as the text shown in it.
struct LanguageSample {
    SystemLanguage language;
    const char* tag;
    const char* sentence;
};

// Each entry becomes one row, 36 units below the last. Nine rows run from -80 down to -368, and
// the glyph cells begin at -393, so a tenth row at -404 would run into them.
const LanguageSample kSamples[] = {
    { SystemLanguage::English, "EN", "Place the blocks and clear full lines!" },
    { SystemLanguage::Korean, "KO", "블록을 놓아 가득 찬 줄을 지워 보세요!" },
    { SystemLanguage::Japanese, "JA", "ブロックを置いて、そろった列を消そう！" },
    { SystemLanguage::ChineseSimplified, "ZH", "放下方块，消除填满的行和列！" },
    { SystemLanguage::Spanish, "ES", "¡Coloca los bloques y borra las líneas llenas!" },
    { SystemLanguage::Russian, "RU", "Ставьте блоки и убирайте полные линии!" },
    { SystemLanguage::German, "DE", "Setze die Blöcke und räume volle Reihen ab!" },
    { SystemLanguage::French, "FR", "Placez les blocs et videz les lignes pleines !" },
    { SystemLanguage::Indonesian, "ID", "Letakkan balok dan hapus baris yang penuh!" },
};

// Words for the label only; choosing the face is left to Text. English, Russian and the other
// languages without a case of their own share the default.
const char* FaceName(SystemLanguage language)
{
    switch (language) {
    case SystemLanguage::Korean:
        return "Korean";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
        return "Chinese (simplified)";
    case SystemLanguage::ChineseTraditional:
        return "Chinese (traditional)";
    default:
        return "Latin and Cyrillic (Korean face)";
    }
}

// Every sprite the art generator wrote, in its order; without a manifest,
// every PNG under Sprites/ of every asset root.
std::vector<SpriteEntry> ListSprites()
{
    std::vector<SpriteEntry> sprites;
    if (auto text = Resources::LoadText("manifest")) {
        std::string error;
        if (auto json = JsonUtil::Parse(*text, &error); json && json->contains("sprites") && (*json)["sprites"].is_array()) {
            for (const Json& s : (*json)["sprites"]) {
                // A malformed entry is passed over by itself, so one bad line does not cost the
                // rest of the list.
                if (!s.is_object() || !s.contains("path") || !s["path"].is_string())
                    continue;
                SpriteEntry e;
                e.path = s["path"].get<std::string>();
                if (s.contains("note") && s["note"].is_string())
                    e.note = s["note"].get<std::string>();
                if (s.contains("slice") && s["slice"].is_number_integer())
                    e.slice = s["slice"].get<int>();
                sprites.push_back(std::move(e));
            }
            // Returns even when the array is empty: the folders are searched only if there is no
            // usable list at all.
            return sprites;
        }
        // Reached only when a manifest was found but gave no list of sprites. With no manifest the
        // search below starts without a message.
        Log::Error("Gallery: the asset manifest is unreadable (" + error + "); listing the Sprites folders instead");
    }
    for (const std::string& root : Resources::Roots()) {
        std::error_code ec;
        const fs::path base = fs::path(root);
        if (!fs::is_directory(base / "Sprites", ec))
            continue;
        // The error_code forms of the constructor and of increment report a folder that cannot be
        // read through ec instead of throwing. The loop then ends and the next root is tried.
        for (auto it = fs::recursive_directory_iterator(base / "Sprites", ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".png")
                continue;
            // Gives the same form as the manifest's paths: Sprites/UI/white.png under a root
            // becomes "Sprites/UI/white", with forward slashes on every platform.
            std::string path = fs::relative(it->path(), base, ec).replace_extension().generic_string();
            // A sprite present under several roots gets one cell, not one for each root.
            if (std::none_of(sprites.begin(), sprites.end(), [&](const SpriteEntry& e) { return e.path == path; }))
                sprites.push_back({ path, "", 0 });
        }
    }
    // Directory iteration has no promised order; sorting keeps each sprite on the same page from
    // run to run.
    std::sort(sprites.begin(), sprites.end(), [](const SpriteEntry& a, const SpriteEntry& b) { return a.path < b.path; });
    return sprites;
}

// Finds a sound for the sample button. The first one-shot whose path contains "button" or "click"
// wins, else the first one-shot of all, else an empty string. With a looping tune, then "pop",
// then "button_tap", the answer is "button_tap".
std::string FirstSound()
{
    auto text = Resources::LoadText("manifest");
    if (!text)
        return "";
    auto json = JsonUtil::Parse(*text);
    if (!json || !json->contains("sounds") || !(*json)["sounds"].is_array())
        return "";
    std::string first;
    for (const Json& s : (*json)["sounds"]) {
        if (!s.is_object() || !s.contains("path") || !s["path"].is_string())
            continue;
        const std::string path = s["path"].get<std::string>();
        const bool looping = s.contains("loop") && s["loop"].is_boolean() && s["loop"].get<bool>();
        // A looping sound would play on after the tap, so it is not even kept as the second
        // choice.
        if (looping)
            continue;
        if (first.empty())
            first = path;
        if (path.find("button") != std::string::npos || path.find("click") != std::string::npos)
            return path;
    }
    return first;
}

// Sets the sprite when the art has it; the image keeps its plain colour
// otherwise, so the gallery also works before the art is built.
bool TrySprite(Image* image, const char* path)
{
    // Asking for the file first keeps absent art away from SetSprite and leaves the image
    // untouched.
    if (!Resources::FindFile(path, { ".png" }))
        return false;
    image->SetSprite(path);
    image->color = Color::White();
    // A file that exists but does not load also answers false, and by then the colour is already
    // white. A caller with its own fallback look must therefore set the colour again.
    return image->sprite != nullptr;
}

// Follows the pointer while held and stays where it is let go.
class GalleryDraggable : public Component {
public:
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override
    {
        // Keeps the distance from the finger to the node's position, so the tile does not jump to
        // the finger. With the tile at (230, -525) and a press at (240, -520) the grab is (-10,
        // -5), and a drag to (100, 0) puts the tile at (90, -5).
        m_grab = GetNode()->WorldPosition().XY() - e.position;
        GetNode()->SetAsLastSibling();
    }
    void OnDrag(const PointerEvent& e) override
    {
        Vector2 p = e.position + m_grab;
        // The limits are half of the 720 by 1280 design canvas and apply to the tile's position,
        // not to the finger. At the edge half of the tile still shows, so it can be caught again.
        p.x = std::clamp(p.x, -360.0f, 360.0f);
        p.y = std::clamp(p.y, -640.0f, 640.0f);
        GetNode()->SetWorldPosition(p);
    }

private:
    Vector2 m_grab;
};

// A filled image that steps a quarter further on every tap. It does not
// move by itself: the gallery is a still screen, which costs nothing while
// nobody touches it.
class GalleryFillStep : public Component {
public:
    // Set by whoever adds the component, and not owned. While it is null, taps do nothing.
    Image* image = nullptr;
    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const PointerEvent&) override
    {
        // From 0.5 the taps give 0.75, 1 and then 0.25. Quarters are exact in a float, so the
        // comparison with 1 needs no tolerance.
        if (image)
            image->fillAmount = image->fillAmount >= 1.0f ? 0.25f : image->fillAmount + 0.25f;
    }
};

// Owns the sprite list and the state that the handlers share. The Node, Text and Image pointers
// lead into the tree built under root and are not deleted here. The handlers capture this, so the
// controller has to outlive their subscriptions.
class GalleryController : public Component {
public:
    void Build(Node* root);

private:
    void BuildGrid(Node* root);
    void BuildLanguages(Node* root);
    void BuildProbes(Node* root);
    void BuildControls(Node* root);
    void ShowPage(int page);
    void Listen(EventVoid& event, std::function<void()> handler)
    {
        // Dropping the returned Subscription here would leave nothing to hold the handler's
        // registration, so it is stored with the controller.
        m_subscriptions.push_back(event.Subscribe(std::move(handler)));
    }

    // Filled once by BuildGrid; ShowPage counts it and BuildControls looks up slice borders in it.
    std::vector<SpriteEntry> m_sprites;
    std::vector<Node*> m_pages;
    // Counts from 0; the label shows it plus one.
    int m_page = 0;
    int m_clicks = 0;
    Text* m_pageLabel = nullptr;
    Text* m_info = nullptr;
    Text* m_note = nullptr;
    Image* m_selected = nullptr; // the cell whose sprite is described
    Text* m_buttonLabel = nullptr;
    Text* m_toggleLabel = nullptr;
    Text* m_faceLabel = nullptr;
    // Shared by two widgets: the button plays it and the toggle mutes it.
    AudioSource* m_click = nullptr;
    std::vector<Subscription> m_subscriptions;
};

void GalleryController::Build(Node* root)
{
    Image* bg = UiKit::AddImage(root, "Background", "", {}, UiKit::kCanvas, kBackground);
    TrySprite(bg, "Sprites/UI/background");

    UiKit::TextStyle heading = UiKit::Style(44.0f, kAccent, true, 3.0f);
    heading.outlineColor = Color::Hex(0x3A1D00);
    UiKit::AddText(root, "Title", "Gallery", { 0.0f, 608.0f }, { 700.0f, 56.0f }, heading);

    // Has to come before BuildControls, which searches the sprite list loaded here.
    BuildGrid(root);
    BuildLanguages(root);
    BuildProbes(root);
    BuildControls(root);

    // The language rows already have handlers that write to this label. That works because they
    // run only on a later tap, when the label exists.
    m_faceLabel = UiKit::AddText(root, "FaceLabel", "", { 0.0f, kFaceLabelY }, { 700.0f, 30.0f }, UiKit::Style(20.0f, kDim));
    m_faceLabel->text = std::string("Text face: ") + FaceName(Text::FontLanguage()) + "  (tap a language to switch)";

    // A bar filled from the left, one of the three ways to draw an image
    // (tap it to fill it further).
    Image* barBack = UiKit::AddImage(root, "FillBar", "", { 0.0f, kFillBarY }, { 300.0f, 28.0f }, kPanel);
    Node* bar = barBack->GetNode();
    TrySprite(barBack, "Sprites/Missions/bar_back");
    Image* fill = UiKit::AddImage(bar, "Fill", "", {}, { 300.0f, 28.0f }, kAccent);
    // Without the bar's own art the plain white sprite is tried, and without that the accent
    // colour stays.
    if (!TrySprite(fill, "Sprites/Missions/bar_fill"))
        TrySprite(fill, "Sprites/UI/white");
    fill->type = Image::Type::Filled;
    // The fill lies over the bar, but the tap handler sits on the bar's node. Taps on the filled
    // part must pass through to it.
    fill->raycastTarget = false;
    fill->fillAmount = 0.5f;
    bar->AddComponent<GalleryFillStep>()->image = fill;
}

void GalleryController::BuildGrid(Node* root)
{
    m_sprites = ListSprites();
    const int perPage = kColumns * kRows;
    // Division rounded up, 48 cells to a page: 100 sprites give (100 + 47) / 48 = 3 pages. An
    // empty list still gets one page, so the arrows never take a remainder by 0.
    const int pages = std::max(1, static_cast<int>((m_sprites.size() + perPage - 1) / perPage));
    Node* grid = UiKit::AddNode(root, "Grid");
    for (int p = 0; p < pages; ++p) {
        Node* page = UiKit::AddNode(grid, "Page" + std::to_string(p + 1));
        m_pages.push_back(page);
        for (int i = 0; i < perPage; ++i) {
            const std::size_t index = static_cast<std::size_t>(p * perPage + i);
            if (index >= m_sprites.size())
                break;
            // A copy, because the click handler below keeps the entry long after this loop is
            // over.
            const SpriteEntry entry = m_sprites[index];
            const int col = i % kColumns, row = i / kColumns;
            // Centres the columns on x = 0, from -3.5 * 88 = -308 to 308. Rows go down from 535 -
            // 44 = 491 to 51, since y points up.
            const Vector2 centre { (static_cast<float>(col) - (kColumns - 1) * 0.5f) * kCell,
                kGridTop - kCell * 0.5f - static_cast<float>(row) * kCell };
            // The cell is 82 units wide and the picture at most 76, so a rim of at least 3 stays
            // visible on each side to show the highlight.
            Button* button = UiKit::AddButton(page, "Cell" + std::to_string(i), "", centre, { kCellInner + 6.0f, kCellInner + 6.0f }, kPanel.WithAlpha(0.85f));
            Image* cell = button->GetNode()->GetComponent<Image>();
            Image* image = UiKit::AddImage(cell->GetNode(), "Sprite", "", {}, {}, Color::White());
            Node* pic = image->GetNode();
            image->SetSprite(entry.path);
            if (image->sprite) {
                const float w = static_cast<float>(image->sprite->width), h = static_cast<float>(image->sprite->height);
                // The smaller ratio keeps the shape and fits both sides: 152x76 gives 0.5 and is
                // drawn at 76x38. Small sprites are enlarged, so 38x38 is drawn at twice its size.
                const float fit = std::min(kCellInner / w, kCellInner / h);
                pic->size = { w * fit, h * fit };
            }
            // A listed sprite that does not load keeps its cell and says so when tapped, instead
            // of vanishing from the grid.
            const std::string size = image->sprite
                ? std::to_string(image->sprite->width) + "x" + std::to_string(image->sprite->height)
                : std::string("missing");
            Listen(button->onClick, [this, entry, size, cell] {
                // Restores the colour the cell was built with, so the two values must stay the
                // same. Doing this before the highlight also makes a second tap on the same cell
                // work.
                if (m_selected)
                    m_selected->color = kPanel.WithAlpha(0.85f);
                m_selected = cell;
                cell->color = kAccent.WithAlpha(0.9f);
                std::string info = entry.path + "  " + size;
                if (entry.slice > 0)
                    info += "  slice " + std::to_string(entry.slice);
                m_info->text = info;
                m_note->text = entry.note;
            });
        }
    }

    Node* row = UiKit::AddNode(root, "PageRow", { 0.0f, kPageRowY });
    m_pageLabel = UiKit::AddText(row, "PageLabel", "", { 0.0f, 22.0f }, { 520.0f, 24.0f }, UiKit::Style(19.0f, kDim));
    m_info = UiKit::AddText(row, "Info", "Tap a sprite to see its name", { 0.0f, -1.0f }, { 540.0f, 22.0f }, UiKit::Style(17.0f, kInk));
    m_note = UiKit::AddText(row, "Note", "", { 0.0f, -21.0f }, { 540.0f, 18.0f }, UiKit::Style(14.0f, kDim));
    for (int side : { -1, 1 }) {
        Button* arrow = UiKit::AddButton(row, side < 0 ? "Prev" : "Next", "", { side * kPageButtonX, 0.0f }, { 70.0f, 56.0f }, kPanel);
        UiKit::AddText(arrow->GetNode(), "Label", side < 0 ? "◀" : "▶", {}, { 70.0f, 56.0f }, UiKit::Style(28.0f, kAccent));
        Listen(arrow->onClick, [this, side] {
            const int count = static_cast<int>(m_pages.size());
            // Adding count keeps the left side from going negative, where the C++ remainder would
            // be negative too. On page 0 of 3, Prev gives (0 - 1 + 3) % 3 = 2, the last page.
            ShowPage((m_page + side + count) % count);
        });
    }
    // Comes last because it needs both the pages and m_pageLabel.
    ShowPage(0);
}

void GalleryController::ShowPage(int page)
{
    m_page = page;
    // All the pages stay built; turning the arrows only switches which one is active.
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->SetActive(static_cast<int>(i) == page);
    const int perPage = kColumns * kRows;
    const int first = page * perPage + 1;
    // The last page is usually not full: with 100 sprites, page index 2 starts at 97 and ends at
    // 100, not 144. An empty list would read "1–0", so it has a text of its own below.
    const int last = std::min(static_cast<int>(m_sprites.size()), first + perPage - 1);
    m_pageLabel->text = m_sprites.empty()
        ? std::string("No sprites found: build the assets first")
        : std::to_string(m_sprites.size()) + " sprites  ·  " + std::to_string(first) + "–" + std::to_string(last)
            + "  ·  page " + std::to_string(page + 1) + " of " + std::to_string(m_pages.size());
}

void GalleryController::BuildLanguages(Node* root)
{
    Node* list = UiKit::AddNode(root, "Languages");
    for (std::size_t i = 0; i < std::size(kSamples); ++i) {
        const LanguageSample& sample = kSamples[i];
        const float y = kLanguageTop - static_cast<float>(i) * kLanguageStep;
        Button* row = UiKit::AddButton(list, sample.tag, "", { 0.0f, y }, { 700.0f, kLanguageStep - 4.0f }, kPanel.WithAlpha(i % 2 == 0 ? 0.55f : 0.3f));
        UiKit::AddText(row->GetNode(), "Tag", sample.tag, { -318.0f, 0.0f }, { 52.0f, kLanguageStep }, UiKit::Style(18.0f, kAccent, true));
        UiKit::AddText(row->GetNode(), "Sentence", sample.sentence, { 30.0f, 0.0f }, { 620.0f, kLanguageStep }, UiKit::Style(kLanguageFontSize, kInk).Aligned(Text::Align::Left));
        const SystemLanguage language = sample.language;
        Listen(row->onClick, [this, language] {
            // A static call, so the face changes for Text as a whole and not just for the tapped
            // row. The label's wording is repeated in Build; change both together.
            Text::SetFontLanguage(language);
            m_faceLabel->text = std::string("Text face: ") + FaceName(language) + "  (tap a language to switch)";
        });
    }
}

void GalleryController::BuildProbes(Node* root)
{
    Node* probes = UiKit::AddNode(root, "Glyphs");
    UiKit::AddText(probes, "Label", "Glyphs", { -300.0f, kProbeY }, { 120.0f, kProbeCell }, UiKit::Style(20.0f, kDim));
    for (std::size_t i = 0; i < kProbeGlyphs.size(); ++i) {
        const Vector2 at = ProbeCentre(static_cast<int>(i));
        Image* cell = UiKit::AddImage(probes, "Probe" + std::to_string(i), "", at, { kProbeCell, kProbeCell }, kPanel);
        // The dimmed glyph is chosen by its place in kProbeGlyphs, so kMissingProbe must follow if
        // that list is reordered.
        UiKit::AddText(cell->GetNode(), "Glyph", std::string(kProbeGlyphs[i]), {}, { kProbeCell, kProbeCell }, UiKit::Style(kProbeFontSize, static_cast<int>(i) == kMissingProbe ? kDim : kInk));
    }
    // Sits at -424 - 31 - 7 = -462, just below the cell's lower edge at -455.
    UiKit::AddText(probes, "MissingNote", "missing glyph", { ProbeCentre(kMissingProbe).x, kProbeY - kProbeCell * 0.5f - 7.0f }, { 110.0f, 18.0f }, UiKit::Style(13.0f, kDim));
}

void GalleryController::BuildControls(Node* root)
{
    Node* controls = UiKit::AddNode(root, "Controls");

    // The row sits on a nine-slice panel: corners kept, edges stretched.
    Image* shelf = UiKit::AddImage(controls, "Shelf", "", { 0.0f, kControlsY }, { 712.0f, 104.0f }, kPanel.WithAlpha(0.6f));
    // The first panel that has both a border and a loadable sprite wins. Borders come only from
    // the manifest, so a list made from the folders leaves the shelf a plain rectangle.
    for (const char* path : { "Sprites/UI/Popup/inset_slice", "Sprites/UI/Popup/panel_slice" }) {
        const auto it = std::find_if(m_sprites.begin(), m_sprites.end(), [&](const SpriteEntry& e) { return e.path == path; });
        // The slice is tested before TrySprite, which changes the image: art without a border
        // would be stretched whole, corners included.
        if (it != m_sprites.end() && it->slice > 0 && TrySprite(shelf, path)) {
            shelf->type = Image::Type::Sliced;
            shelf->border = static_cast<float>(it->slice);
            break;
        }
    }

    Button* button = UiKit::AddButton(controls, "Button", "", kButtonCentre, kButtonSize, Color::Hex(0x2F6FD6));
    Node* buttonNode = button->GetNode();
    TrySprite(buttonNode->GetComponent<Image>(), "Sprites/UI/Buttons/small_blue");
    UiKit::TextStyle caption = UiKit::Style(26.0f, Color::White(), true, 2.0f);
    caption.outlineColor = Color::Hex(0x0B2A66);
    m_buttonLabel = UiKit::AddText(buttonNode, "Label", "Tap me", { 0.0f, 3.0f }, kButtonSize, caption);
    // Created before the button and toggle handlers are attached, as both use it.
    m_click = controls->AddComponent<AudioSource>();
    // With no sound to be found, the clip is left unset.
    if (const std::string sound = FirstSound(); !sound.empty())
        m_click->clip = Resources::GetAudioClip(sound);
    Listen(button->onClick, [this] {
        ++m_clicks;
        m_buttonLabel->text = "Tapped " + std::to_string(m_clicks) + (m_clicks == 1 ? " time" : " times");
        m_click->Play();
    });

    // A toggle: a box with a check mark that mutes the click.
    // Plain rects first, dressed with the art when it is there.
    Toggle* toggle = UiKit::AddToggle(controls, "Toggle", kToggleCentre, kToggleSize, "", "");
    Image* box = toggle->GetNode()->GetComponent<Image>();
    box->color = kPanel;
    TrySprite(box, "Sprites/UI/Toggles/checkbox");
    Node* check = toggle->graphic;
    Image* mark = check->GetComponent<Image>();
    // Without the art the mark shrinks to 42x42 inside the 64x64 box, which leaves a rim of 11
    // units so that on and off can be told apart.
    if (!TrySprite(mark, "Sprites/UI/Toggles/check_mark")) {
        check->size = { kToggleSize.x - 22.0f, kToggleSize.y - 22.0f };
        mark->color = Color::Hex(0x4CD964);
    }
    m_toggleLabel = UiKit::AddText(controls, "ToggleLabel", "Sound on", { kToggleCentre.x + 92.0f, kControlsY }, { 110.0f, 40.0f }, UiKit::Style(20.0f, kInk).Aligned(Text::Align::Left));
    // The label already says "Sound on" and the source has not been muted, so there is nothing to
    // notify.
    toggle->SetIsOn(true, Toggle::Notify::No);
    // Subscribed directly because this event carries a bool, while Listen takes only an EventVoid.
    m_subscriptions.push_back(toggle->onValueChanged.Subscribe([this](bool on) {
        m_toggleLabel->text = on ? "Sound on" : "Sound off";
        m_click->SetMute(!on);
    }));

    // Something to drag about.
    Image* tile = UiKit::AddCover(root, "Draggable", kDraggableStart, kDraggableSize, Color::Hex(0x34C759));
    // The tile hangs from root and not from controls, so SetAsLastSibling moves it past every part
    // of the gallery and not just past the other controls.
    Node* drag = tile->GetNode();
    // Drawn from the tile set the player chose in the game's options.
    const bool contrast = StoredInt::Read(DataManager::KEY_TILE_SET, DataManager::TILE_SET_CLASSIC,
                              DataManager::TILE_SET_CLASSIC, DataManager::TILE_SET_HIGH_CONTRAST)
        == DataManager::TILE_SET_HIGH_CONTRAST;
    // Shows the same tile from either set, so the two can be compared by changing the option and
    // opening the gallery again.
    TrySprite(tile, contrast ? "Sprites/Tiles/B/tile_4" : "Sprites/Tiles/A/tile_4");
    drag->AddComponent<GalleryDraggable>();
    UiKit::TextStyle onTile = UiKit::Style(16.0f, Color::White(), true, 2.0f);
    onTile.outlineColor = Color::Hex(0x0E4D1E);
    UiKit::AddText(drag, "Label", "Drag me", {}, kDraggableSize, onTile);
}

} // namespace

namespace GalleryScene {

void Build(Node* root)
{
    Node* scene = UiKit::AddNode(root, "Gallery");
    scene->AddComponent<GalleryController>()->Build(scene);
}

void Register(Engine& engine) { engine.RegisterScene(kName, &Build); }

} // namespace GalleryScene
