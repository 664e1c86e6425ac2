#include "ads/AdManager.h"
#include "ads/LocalAdScreen.h"
#include "layouts/GameScenes.h"
#include "platform/base/Context.h"
#include "platform/base/Device.h"
#include "platform/base/LineBreaks.h"
#include "platform/base/MemoryPrefs.h"
#include "platform/base/Prefs.h"
#include "platform/base/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"
#include "platform/headless/TestDriver.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlSharePicture.h"
#include "platform/sdl/SdlTextRenderer.h"
#include "platform/sdl/TextLines.h"
#include "platform/widgets/Button.h"
#include "record/DataManager.h"
#include "screens/NativeManager.h"
#include "screens/PopupType.h"
#include "screens/ScrollView.h"
#include "screens/StorageNotice.h"
#include "screens/TermsKR.h"
#include "screens/UIManager.h"
#include "services/GameServiceManager.h"
#include "services/LocalGameServicesConsole.h"
#include "services/LocalGameServicesScreen.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"
#include "tutorial/Tutorial.h"
#include "ui/ImageNumber.h"
#include "ui/PinBesideText.h"
#include "ui/ShrinkToFit.h"
#include "ui/UiKit.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The faces the window draws with, opened without a window: the screens are
// measured as the player sees them.
class RealFaces {
public:
    RealFaces()
        : m_renderer(nullptr, m_fonts)
    {
        m_loaded = m_fonts.Load();
    }
    bool Loaded() const { return m_loaded; }
    bool Shipped(SystemLanguage language, SdlFonts::Weight weight) const { return m_fonts.IsShipped(language, weight); }
    std::string Describe(SystemLanguage language, SdlFonts::Weight weight) const { return m_fonts.Describe(language, weight); }

    Vector2 Measure(std::string_view text, float fontSize, float wrapWidth)
    {
        return m_renderer.Measure(text, fontSize, wrapWidth);
    }

    // The width of one line in the weight it is drawn in, outline included.
    float LineWidth(const Text& text)
    {
        const int pixels = std::max(1, static_cast<int>(std::lround(text.fontSize)));
        TTF_Font* font = m_fonts.Get(Text::FontLanguage(), text.bold ? SdlFonts::Weight::Bold : SdlFonts::Weight::Regular,
            pixels);
        int w = 0, h = 0;
        if (!font || TTF_SizeUTF8(font, text.text.c_str(), &w, &h) != 0)
            return 0.0f;
        return static_cast<float>(w) * text.fontSize / static_cast<float>(pixels) + 2.0f * text.outline;
    }

    // The code points of a text the current face has no glyph for.
    std::string Missing(const Text& text)
    {
        TTF_Font* font = m_fonts.Get(Text::FontLanguage(), text.bold ? SdlFonts::Weight::Bold : SdlFonts::Weight::Regular, 32);
        std::string missing;
        std::size_t at = 0;
        while (font && at < text.text.size()) {
            const std::size_t start = at;
            const std::uint32_t cp = TextLayout::NextCodePoint(text.text, at);
            if (cp == '\n' || cp == ' ')
                continue;
            if (!TTF_GlyphIsProvided32(font, cp))
                missing += text.text.substr(start, at - start);
        }
        return missing;
    }

private:
    SdlFonts m_fonts;
    SdlTextRenderer m_renderer;
    bool m_loaded = false;
};

RealFaces& Faces()
{
    static RealFaces faces;
    return faces;
}

// A few units of slack: rects are designed in whole units.
constexpr float kSlack = 1.0f;

struct Box {
    float left, bottom, right, top;
    static Box Of(const Rect& r)
    {
        return { r.center.x - r.size.x * 0.5f, r.center.y - r.size.y * 0.5f, r.center.x + r.size.x * 0.5f,
            r.center.y + r.size.y * 0.5f };
    }
    Box Union(const Box& o) const
    {
        return { std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right), std::max(top, o.top) };
    }
};

// Touching edges are not an overlap; a unit of slack for rounding.
bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right - kSlack && b.left < a.right - kSlack && a.bottom < b.top - kSlack && b.bottom < a.top - kSlack;
}

bool Inside(const Box& inner, const Box& outer)
{
    return inner.left >= outer.left - kSlack && inner.bottom >= outer.bottom - kSlack && inner.right <= outer.right + kSlack
        && inner.top <= outer.top + kSlack;
}

void Walk(Node* node, const std::function<void(Node*)>& visit)
{
    visit(node);
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        Walk(node->GetChild(i), visit);
}

// What is wrong with every text under a node: drawn larger than its rect,
// or with glyphs the face lacks. Texts sized by their content (a scrolled
// page, with no height of its own) are only checked for glyphs.
std::vector<std::string> TextFaults(Node* root, bool activeOnly, int* checked = nullptr)
{
    std::vector<std::string> faults;
    Walk(root, [&](Node* node) {
        Text* text = node->GetComponent<Text>();
        if (!text || text->text.empty() || (activeOnly && !node->ActiveInHierarchy()))
            return;
        if (checked)
            ++*checked;
        const std::string where = node->Path() + " \"" + text->text + "\"";
        if (const std::string missing = Faces().Missing(*text); !missing.empty())
            faults.push_back(where + ": no glyph for " + missing);
        const Vector2 rect = node->size;
        if (rect.y <= 0.0f)
            return;
        Vector2 drawn;
        if (text->wrap) {
            // The last line's leading is not ink.
            const Vector2 laid = Faces().Measure(text->text, text->fontSize, rect.x);
            drawn = { laid.x, laid.y - 0.25f * text->fontSize };
        } else {
            drawn = { Faces().LineWidth(*text), text->fontSize };
        }
        if (drawn.x > rect.x + kSlack || drawn.y > rect.y + kSlack)
            faults.push_back(where + ": drawn " + std::to_string(drawn.x) + " x " + std::to_string(drawn.y)
                + " in a rect of " + std::to_string(rect.x) + " x " + std::to_string(rect.y));
    });
    return faults;
}

// The rect a counter's shown digits cover on screen.
bool DigitsBox(ImageNumber* number, Box& out)
{
    bool any = false;
    for (Image* digit : number->m_list_img_number) {
        Node* node = digit->GetNode();
        if (!node->ActiveInHierarchy())
            continue;
        const Box b = Box::Of(node->WorldRect());
        out = any ? out.Union(b) : b;
        any = true;
    }
    return any;
}

// Counters in a bar of groups (gold, score, best): a counter's digits stay
// inside its own pill and clear of every other widget of the bar, its own
// icons and the other groups alike. The bar's own background is behind all.
std::vector<std::string> CounterFaults(Node* bar)
{
    std::vector<std::string> faults;
    std::vector<std::pair<ImageNumber*, Node*>> counters; // with their group
    for (std::size_t g = 0; g < bar->ChildCount(); ++g) {
        Node* group = bar->GetChild(g);
        Walk(group, [&](Node* node) {
            if (ImageNumber* number = node->GetComponent<ImageNumber>(); number && node->ActiveInHierarchy())
                counters.push_back({ number, group });
        });
    }
    for (auto [number, group] : counters) {
        Box digits;
        if (!DigitsBox(number, digits))
            continue;
        const std::string name = number->GetNode()->Path() + " (" + std::to_string(number->m_number_value) + ")";
        // The counters' glyphs are pictures: every digit shown needs one.
        for (Image* digit : number->m_list_img_number)
            if (digit->GetNode()->ActiveInHierarchy() && !digit->sprite) {
                faults.push_back(name + " shows a digit without its picture");
                break;
            }
        for (std::size_t g = 0; g < bar->ChildCount(); ++g) {
            Node* other = bar->GetChild(g);
            Walk(other, [&](Node* node) {
                if (!node->ActiveInHierarchy() || node->GetComponentInParent<ImageNumber>())
                    return;
                if (!node->GetComponent<Image>() && !node->GetComponent<ImageNumber>())
                    return;
                if (ImageNumber* neighbour = node->GetComponent<ImageNumber>()) {
                    Box theirs;
                    if (neighbour != number && DigitsBox(neighbour, theirs) && Overlap(digits, theirs))
                        faults.push_back(name + " overlaps the counter " + node->Path());
                    return;
                }
                if (node->Name() == "Bar")
                    return;
                const Box r = Box::Of(node->WorldRect());
                if (other == group && node->Name() == "Pill") {
                    if (!Inside(digits, r))
                        faults.push_back(name + " runs out of its pill");
                } else if (Overlap(digits, r)) {
                    faults.push_back(name + " overlaps " + node->Path());
                }
            });
        }
    }
    return faults;
}

// The box a one-line text covers when drawn, by its alignment in its rect.
Box DrawnBox(const Text& text)
{
    const Box rect = Box::Of(text.GetNode()->WorldRect());
    const float width = Faces().LineWidth(text) * text.GetNode()->WorldScale().x;
    float left = (rect.left + rect.right - width) * 0.5f;
    if (text.alignment == Text::Align::Left)
        left = rect.left;
    else if (text.alignment == Text::Align::Right)
        left = rect.right - width;
    return { left, rect.bottom, left + width, rect.top };
}

// Whether a node draws something (a visible picture, a text) that overlaps
// a box. A picture the box lies wholly within is a background, not a
// neighbour.
bool DrawnBeside(Node* node, const Box& box)
{
    if (!node->ActiveInHierarchy())
        return false;
    Image* image = node->GetComponent<Image>();
    Text* text = node->GetComponent<Text>();
    if ((!image || image->color.a <= 0.0f) && (!text || text->text.empty()))
        return false;
    const Box own = Box::Of(node->WorldRect());
    return !(image && Inside(box, own)) && Overlap(box, own);
}

// Widgets kept beside a number (the crown before the best score, "lines"
// after a mission's progress): each stays inside the rect of the node that
// keeps it there, off the number as it is really drawn, and clear of every
// other widget in that node. A picture the widget lies wholly within is a
// background, not a neighbour.
std::vector<std::string> PinnedFaults(Node* root)
{
    std::vector<std::string> faults;
    Walk(root, [&](Node* node) {
        PinBesideText* pin = node->GetComponent<PinBesideText>();
        if (!pin || !pin->text || !pin->pinned || pin->text->text.empty() || !node->ActiveInHierarchy())
            return;
        Node* label = pin->text->GetNode();
        const Box pinned = Box::Of(pin->pinned->WorldRect());
        const std::string name = pin->pinned->Path() + " beside \"" + pin->text->text + "\"";
        if (!Inside(pinned, Box::Of(node->WorldRect())))
            faults.push_back(name + " runs out of " + node->Path());
        if (Overlap(pinned, DrawnBox(*pin->text)))
            faults.push_back(name + " lies over the drawn text");
        Walk(node, [&](Node* other) {
            if (other == node || other == label || other == pin->pinned || other->IsChildOf(pin->pinned))
                return;
            if (DrawnBeside(other, pinned))
                faults.push_back(name + " overlaps " + other->Path());
        });
    });
    return faults;
}

// No button of an open popup lies over its title ribbon (a close button
// over the ribbon's tail hides the ribbon and is hard to aim at).
std::vector<std::string> ButtonFaults(Node* popups)
{
    std::vector<std::string> faults;
    Walk(popups, [&](Node* node) {
        if (node->Name() != "Ribbon" || !node->ActiveInHierarchy())
            return;
        const Box ribbon = Box::Of(node->WorldRect());
        Walk(node->Parent(), [&](Node* other) {
            if (other->ActiveInHierarchy() && other->GetComponent<Button>() && Overlap(Box::Of(other->WorldRect()), ribbon))
                faults.push_back(other->Path() + " lies over the ribbon");
        });
    });
    return faults;
}

// No button lies over a one-line text of its screen as the text is drawn
// (a close button over a title hides the words and is hard to aim at);
// the button's own caption is its face, not a neighbour.
std::vector<std::string> CoveredTextFaults(Node* root)
{
    std::vector<std::string> faults;
    Walk(root, [&](Node* node) {
        Text* text = node->GetComponent<Text>();
        if (!text || text->wrap || text->text.empty() || !node->ActiveInHierarchy())
            return;
        const Box drawn = DrawnBox(*text);
        Walk(root, [&](Node* other) {
            if (other->ActiveInHierarchy() && other->GetComponent<Button>() && !node->IsChildOf(other)
                && Overlap(Box::Of(other->WorldRect()), drawn))
                faults.push_back(other->Path() + " lies over \"" + text->text + "\"");
        });
    });
    return faults;
}

// Nothing drawn under root lies partly beneath a strip drawn over it (the
// ad banner over the game): the strip must keep to the room left for it.
std::vector<std::string> UnderStripFaults(Node* strip, Node* root)
{
    std::vector<std::string> faults;
    const Box over = Box::Of(strip->WorldRect());
    Walk(root, [&](Node* node) {
        if (DrawnBeside(node, over))
            faults.push_back(node->Path() + " lies under " + strip->Path());
    });
    return faults;
}

// Texts of one role drawn at different sizes, and texts under their
// floor: shrunk below their smallest size, or a one-line text shrunk below
// four fifths of its design where its rect had room to wrap instead.
std::vector<std::string> TypeFaults(Node* root)
{
    std::vector<std::string> faults;
    Walk(root, [&](Node* node) {
        ShrinkToFit* fit = node->GetComponent<ShrinkToFit>();
        if (!fit || !fit->text || fit->text->text.empty() || !node->ActiveInHierarchy())
            return;
        const Text& text = *fit->text;
        const std::string where = node->Path() + " \"" + text.text + "\"";
        const float share = text.fontSize / fit->designedSize;
        if (text.fontSize < fit->smallestSize - 0.01f)
            faults.push_back(where + ": drawn at " + std::to_string(text.fontSize) + ", under its floor of "
                + std::to_string(fit->smallestSize));
        // A text its group pulled down is judged by its own fit.
        if (!text.wrap && fit->MayWrap() && fit->OwnSize() < ShrinkToFit::kWrapBelow * fit->designedSize - 0.01f)
            faults.push_back(where + ": shrunk to " + std::to_string(static_cast<int>(share * 100.0f))
                + " % on one line where it could wrap");
        if (TypeGroup* group = fit->Group()) {
            for (ShrinkToFit* other : group->Members()) {
                if (other == fit || !other->text || other->text->text.empty()
                    || !other->GetNode()->ActiveInHierarchy())
                    continue;
                const float theirs = other->text->fontSize / other->designedSize;
                if (std::fabs(theirs - share) > 0.005f)
                    faults.push_back(where + " is drawn at " + std::to_string(share) + " of its size, "
                        + other->GetNode()->Path() + " at " + std::to_string(theirs));
            }
        }
    });
    return faults;
}

// The relative luminance of a colour (WCAG 2), and the contrast of two.
float Luminance(Color c)
{
    const auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float Contrast(Color a, Color b)
{
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The lightest colour (by its 90th percentile) of the picture behind a
// text: the part of its parent's sprite under the text's rect, tinted as it
// is drawn. A stretched nine-slice picture is judged by its middle.
bool FillBehind(const Text& text, Color& out)
{
    Node* node = text.GetNode();
    Node* parent = node->Parent();
    Image* image = parent ? parent->GetComponent<Image>() : nullptr;
    if (!image || !image->sprite || image->color.a <= 0.0f || parent->size.x <= 0.0f || parent->size.y <= 0.0f)
        return false;
    SDL_Surface* loaded = IMG_Load(image->sprite->file.c_str());
    if (!loaded)
        return false;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!pixels)
        return false;
    float left = 0.25f, right = 0.75f, top = 0.25f, bottom = 0.75f;
    if (image->type != Image::Type::Sliced) {
        const Box r = Box::Of(Rect { node->localPosition.XY(), node->size });
        left = std::clamp(r.left / parent->size.x + 0.5f, 0.0f, 1.0f);
        right = std::clamp(r.right / parent->size.x + 0.5f, 0.0f, 1.0f);
        top = std::clamp(0.5f - r.top / parent->size.y, 0.0f, 1.0f);
        bottom = std::clamp(0.5f - r.bottom / parent->size.y, 0.0f, 1.0f);
    }
    std::vector<std::pair<float, Color>> seen;
    const auto* data = static_cast<const unsigned char*>(pixels->pixels);
    for (int y = static_cast<int>(top * pixels->h); y < static_cast<int>(bottom * pixels->h); ++y)
        for (int x = static_cast<int>(left * pixels->w); x < static_cast<int>(right * pixels->w); ++x) {
            const unsigned char* p = data + y * pixels->pitch + x * 4;
            if (p[3] < 128)
                continue;
            const Color c { p[0] / 255.0f * image->color.r, p[1] / 255.0f * image->color.g, p[2] / 255.0f * image->color.b, 1.0f };
            seen.push_back({ Luminance(c), c });
        }
    SDL_FreeSurface(pixels);
    if (seen.empty())
        return false;
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out = seen[seen.size() * 9 / 10].second;
    return true;
}

// Every text laid on a picture (a button's caption, a ribbon's title, a
// line on an inset) reaches 3:1 against what surrounds its letters: its
// outline where that is at least two pixels on a phone 360 pixels wide,
// else the picture itself.
std::vector<std::string> ContrastFaults(Node* root)
{
    constexpr float kPhoneScale = 360.0f / 720.0f;
    std::vector<std::string> faults;
    Walk(root, [&](Node* node) {
        Text* text = node->GetComponent<Text>();
        Color fill;
        if (!text || text->text.empty() || !node->ActiveInHierarchy() || !FillBehind(*text, fill))
            return;
        Color around = fill;
        if (text->outline * node->WorldScale().x * kPhoneScale >= 2.0f - 0.01f)
            around = Color::Lerp(fill, text->outlineColor.WithAlpha(1.0f), text->outlineColor.a);
        const float contrast = Contrast(text->color, around);
        if (contrast < 3.0f)
            faults.push_back(node->Path() + " \"" + text->text + "\": " + std::to_string(contrast) + ":1");
    });
    return faults;
}

struct Case {
    SystemLanguage language;
    int digits;
};

// 1, 6 and 10 digits of eights, the widest digit.
long long Eights(int digits)
{
    long long value = 0;
    for (int i = 0; i < digits; ++i)
        value = value * 10 + 8;
    return value;
}

// The nine languages the options offer (the set-up checks the record agrees).
constexpr SystemLanguage kLanguages[] { SystemLanguage::English, SystemLanguage::Korean, SystemLanguage::Japanese,
    SystemLanguage::ChineseSimplified, SystemLanguage::Russian, SystemLanguage::German, SystemLanguage::French,
    SystemLanguage::Spanish, SystemLanguage::Indonesian };

// A store in memory that reports the storage trouble a test chooses, as
// the real store does when the disk lets it down.
class TroubledPrefs : public MemoryPrefs {
public:
    StorageProblem problem = StorageProblem::None;
    bool unreadable = false;
    std::string copy;

    StorageProblem WriteProblem() const override { return problem; }
    bool FoundUnreadable() const override { return unreadable; }
    const std::string& UnreadableCopy() const override { return copy; }
    bool repaired = false;
    std::string damaged;
    bool Repaired() const override { return repaired; }
    const std::string& DamagedCopy() const override { return damaged; }
};

class LayoutCheck : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        auto troubled = std::make_unique<TroubledPrefs>();
        storage = troubled.get();
        Context::Current().SetPrefs(std::move(troubled));
        // The roots first: the shipped faces are found through them.
        Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
        ASSERT_TRUE(Faces().Loaded()) << "no face the window could draw with";
        // The glyphs are looked up in the faces the game ships, cut to the
        // characters it writes, not in whatever the system has.
        for (auto weight : { SdlFonts::Weight::Regular, SdlFonts::Weight::Bold })
            ASSERT_TRUE(Faces().Shipped(GetParam().language, weight)) << Faces().Describe(GetParam().language, weight);
        driver.Backend().SetTextMeasure(
            [](std::string_view text, float size, float wrap) { return Faces().Measure(text, size, wrap); });
        DataNode::Init(TableManager::Instance());
        ASSERT_TRUE(TableLoader::LoadLocalData());
        Prefs& prefs = Prefs::Store();
        prefs.SetInt(DataManager::KEY_GET_LANGUAGE, static_cast<int>(GetParam().language));
        prefs.SetInt(DataManager::KEY_GET_GAME_STATE, static_cast<int>(GAME_STATE::NEW_GAME));
        DataManager::Instance().Init();
        const auto& offered = DataManager::Instance().m_enable_languages;
        ASSERT_TRUE(std::is_permutation(offered.begin(), offered.end(), std::begin(kLanguages), std::end(kLanguages)));
        Text::SetFontLanguage(GetParam().language);
        RegisterGameScenes(driver.GetEngine());
    }

    void Expect(const std::vector<std::string>& faults, const std::string& screen)
    {
        for (const std::string& fault : faults)
            ADD_FAILURE() << screen << ": " << fault;
    }

    // The texts shown under a node fit and have their glyphs, no button
    // covers one, and there are at least `least` of them.
    void ExpectShownFit(Node* root, const std::string& screen, int least)
    {
        ASSERT_NE(root, nullptr) << screen;
        int checked = 0;
        Expect(TextFaults(root, true, &checked), screen);
        Expect(ButtonFaults(root), screen);
        Expect(CoveredTextFaults(root), screen);
        EXPECT_GE(checked, least) << screen;
    }

    // Every storage notice on the main screen: the old record unreadable
    // (with the place of its copy, or none), then each reason saving fails.
    void ExpectStorageNoticesFit(const std::string& copy)
    {
        driver.GetEngine().LoadScene("Main");
        driver.Step(2);
        Node* holder = driver.Find("StorageNotice");
        StorageNotice* notice = holder ? holder->GetComponent<StorageNotice>() : nullptr;
        ASSERT_NE(notice, nullptr);
        storage->unreadable = true;
        storage->copy = copy;
        struct Trouble {
            const char* name;
            StorageProblem problem;
        };
        for (const Trouble& trouble : { Trouble { "unreadable record", StorageProblem::None },
                 Trouble { "read-only folder", StorageProblem::ReadOnly }, Trouble { "disk full", StorageProblem::Full },
                 Trouble { "write failed", StorageProblem::Failed } }) {
            // Title, message, button and, for a kept copy, its place.
            ExpectNoticeFitsAndCloses(*notice, trouble.problem, trouble.name,
                trouble.problem == StorageProblem::None && !copy.empty() ? 4 : 3);
        }
    }

    // The notice that `problem` brings fits, with at least `least` texts,
    // and its OK closes it.
    void ExpectNoticeFitsAndCloses(StorageNotice& notice, StorageProblem problem, const char* name, int least)
    {
        storage->problem = problem;
        driver.Step(2);
        ASSERT_NE(notice.Layer(), nullptr) << name;
        ExpectShownFit(notice.Layer(), std::string("storage notice, ") + name, least);
        Node* ok = notice.Layer()->Find("Card/Ok");
        ASSERT_NE(ok, nullptr) << name;
        driver.Tap(ok->WorldPosition().XY());
        driver.Step(2);
        ASSERT_EQ(notice.Layer(), nullptr) << name;
    }

    // The main scene with its ads started and their first loads come in.
    AdManager* OpenMainWithAds()
    {
        driver.GetEngine().LoadScene("Main");
        driver.Step(2);
        AdManager* ads = AdManager::Instance();
        ads->Init();
        driver.AdvanceSeconds(2.0f);
        return ads;
    }

    TestDriver driver;
    TroubledPrefs* storage = nullptr;
};

// The screens that show no counter: one case per language.
class ScreenLayoutCheck : public LayoutCheck { };

TEST_P(ScreenLayoutCheck, BothConsentScreensFit)
{
    for (const char* scene : { "TermsEU", "TermsKR" }) {
        driver.GetEngine().LoadScene(scene);
        driver.Step(2);
        // The Korean screen is always drawn in the Korean face.
        Text::SetFontLanguage(std::string(scene) == "TermsKR" ? SystemLanguage::Korean : GetParam().language);
        Node* canvas = driver.Find("Canvas");
        ASSERT_NE(canvas, nullptr) << scene;
        int checked = 0;
        // Both pages, the hidden one too.
        Expect(TextFaults(canvas, false, &checked), scene);
        EXPECT_GE(checked, 4) << scene;
    }
}

TEST_P(ScreenLayoutCheck, IntroFits)
{
    driver.GetEngine().LoadScene("Intro");
    // The caption is set once the tables are loaded, well before the intro ends.
    driver.AdvanceSeconds(0.5f);
    ASSERT_EQ(driver.GetEngine().ActiveSceneName(), "Intro");
    ExpectShownFit(driver.Find("Canvas"), "intro", 1);
}

// The player's folder as deep as a long user name makes it, and the name
// the copy is kept under.
constexpr const char* kLongCopy = "/home/marie-christine.vandenberghe-oppenheimer/.local/share/ninecells/blockpuzzle/"
                                  "prefs-unreadable-20261224-221503-2.sqlite";

TEST_P(ScreenLayoutCheck, StorageNoticesFitWithTheCopysLongPlace) { ExpectStorageNoticesFit(kLongCopy); }

TEST_P(ScreenLayoutCheck, StorageNoticesFitWhenTheOldRecordStayedPut) { ExpectStorageNoticesFit(""); }

// The repaired store with the long place of its damaged copy, then the
// reasons only the page or a folder entry give: each notice fits.
TEST_P(ScreenLayoutCheck, RepairAndBrowserStorageNoticesFit)
{
    driver.GetEngine().LoadScene("Main");
    driver.Step(2);
    Node* holder = driver.Find("StorageNotice");
    StorageNotice* notice = holder ? holder->GetComponent<StorageNotice>() : nullptr;
    ASSERT_NE(notice, nullptr);
    storage->repaired = true;
    storage->damaged = "/home/a-rather-long-user-name/.local/share/ninecells/blockpuzzle/prefs-damaged-20261224-221503-2.sqlite";
    struct Trouble {
        const char* name;
        StorageProblem problem;
    };
    for (const Trouble& trouble : { Trouble { "repaired store", StorageProblem::None },
             Trouble { "not a file", StorageProblem::NotAFile }, Trouble { "browser refuses", StorageProblem::BrowserRefused },
             Trouble { "browser full", StorageProblem::BrowserFull } })
        ExpectNoticeFitsAndCloses(*notice, trouble.problem, trouble.name, trouble.problem == StorageProblem::None ? 4 : 3);
}

// The local ad network's banner and its full-screen ads, each while it
// counts down and once it may be closed.
TEST_P(ScreenLayoutCheck, LocalAdScreensFit)
{
    AdManager* ads = OpenMainWithAds();
    // The banner comes up as the title goes, over the game.
    UIManager::Instance()->ClosePopup(POPUP_TYPE::POPUP_TITLE);
    driver.AdvanceSeconds(0.5f);
    const std::string screen = LocalAdScreen::NODE_NAME;
    Node* banner = driver.Find(screen + "/Banner");
    ASSERT_TRUE(banner && banner->ActiveInHierarchy());
    ExpectShownFit(banner, "ad banner", 2);
    Expect(UnderStripFaults(banner, driver.Find("Canvas")), "ad banner");

    struct Moment {
        const char* name;
        bool rewarded;
        float seconds;
    };
    for (const Moment& moment : { Moment { "interstitial, counting down", false, 0.5f },
             Moment { "interstitial, closable", false, 3.5f }, Moment { "rewarded, counting down", true, 0.5f },
             Moment { "rewarded, earned", true, 10.5f } }) {
        if (moment.rewarded)
            ads->ShowReward(AdManager::REWARD_TYPE::NORMAL, nullptr, nullptr, nullptr);
        else
            ads->ShowInterstitial(AdManager::INTERSTITIAL_TYPE::NORMAL, nullptr, nullptr);
        driver.AdvanceSeconds(moment.seconds);
        // Title, kind, headline, body, button and network; the countdown
        // while there is one.
        ExpectShownFit(driver.Find(screen + "/FullScreen"), std::string("full-screen ad, ") + moment.name, 6);
        // Closed as soon as it may be.
        for (int frame = 0; frame < 900 && !driver.TapNode(screen + "/FullScreen/Close"); ++frame)
            driver.Step();
        ASSERT_FALSE(driver.Find(screen + "/FullScreen")->ActiveSelf()) << moment.name;
        // The next one loads.
        driver.AdvanceSeconds(2.0f);
    }
}

// The local game services' leaderboard, full of the case's scores, the
// achievements part done, and the saved-game chooser.
TEST_P(LayoutCheck, GameServicesScreensFit)
{
    const long long value = Eights(GetParam().digits);
    driver.GetEngine().LoadScene("Main");
    driver.Step(2);
    GameServiceManager& services = GameServiceManager::Instance();
    services.Init();
    services.Login();
    driver.AdvanceSeconds(1.5f);
    ASSERT_TRUE(services.IsLogin());

    const LocalGameServicesConsole console = LocalGameServicesConsole::Load();
    ASSERT_FALSE(console.leaderboards.empty());
    // Ten rows, the most the board keeps, all as wide as the case's score.
    for (int i = 0; i < 10; ++i)
        services.AddLeaderboardPoint(console.leaderboards.front().id, std::max(0LL, value - i));
    // One of each kind of achievement underway or done, at its widest.
    bool stepped = false, unlocked = false;
    for (const auto& achievement : console.achievements) {
        if (achievement.IsIncremental() && !stepped) {
            services.AddAchievement(achievement.id, achievement.totalSteps - 1);
            stepped = true;
        } else if (!achievement.IsIncremental() && !unlocked) {
            services.UnLockAchievement(achievement.id);
            unlocked = true;
        }
    }
    services.SaveGame();
    driver.AdvanceSeconds(0.5f);

    // Title and subtitle, then each row's texts.
    struct Shown {
        const char* name;
        void (GameServiceManager::*show)();
        int least;
    };
    const int achievements = static_cast<int>(console.achievements.size());
    for (const Shown& shown : { Shown { "leaderboard", &GameServiceManager::ShowLeaderBoard, 2 + 3 * 10 },
             Shown { "achievements", &GameServiceManager::ShowAchievement, 2 + 3 * achievements },
             // The game's one snapshot: its name, date, description and delete button.
             Shown { "saved games", &GameServiceManager::ShowSelectUI, 2 + 4 } }) {
        (services.*shown.show)();
        driver.Step(2);
        ExpectShownFit(driver.Find(LocalGameServicesScreen::NODE_NAME), shown.name, shown.least);
        ASSERT_TRUE(driver.TapNode(std::string(LocalGameServicesScreen::NODE_NAME) + "/Panel/Close")) << shown.name;
        driver.Step(2);
    }
}

TEST_P(LayoutCheck, MainScreenTopBarAndPopupsFit)
{
    const long long value = Eights(GetParam().digits);
    const int gold = static_cast<int>(std::min<long long>(value, 1888888888LL));
    DataManager& record = DataManager::Instance();
    driver.GetEngine().LoadScene("Main");
    driver.Step(2);
    record.SetGold(gold);
    record.UISetGold(gold);
    record.SetScore(value);
    record.UISetScore(value);
    record.SetBestScore(value);
    record.UISetBestScore(value);
    driver.AdvanceSeconds(0.6f);

    Node* bar = driver.Find("Canvas/TopPanel");
    ASSERT_NE(bar, nullptr);
    Expect(CounterFaults(bar), "top bar");
    Expect(TextFaults(driver.Find("Canvas"), true), "main screen");
    Expect(PinnedFaults(driver.Find("Canvas")), "main screen");

    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    for (POPUP_TYPE type : { POPUP_TYPE::POPUP_TITLE, POPUP_TYPE::POPUP_DAILYBONUS, POPUP_TYPE::POPUP_OPTION,
             POPUP_TYPE::POPUP_QUIT, POPUP_TYPE::POPUP_SHOP, POPUP_TYPE::POPUP_RELAY, POPUP_TYPE::POPUP_RESULT,
             POPUP_TYPE::POPUP_ENDGAME }) {
        ui->OpenPopup(type);
        driver.AdvanceSeconds(0.5f);
        ASSERT_TRUE(ui->IsOpenPopupByType(type)) << PopupTypeName(type);
        int checked = 0;
        Expect(TextFaults(driver.Find("Canvas/Popups"), true, &checked), std::string(PopupTypeName(type)));
        Expect(ButtonFaults(driver.Find("Canvas/Popups")), std::string(PopupTypeName(type)));
        // Each popup on its own: one over another covers it as a whole.
        Node* popups = driver.Find("Canvas/Popups");
        for (std::size_t i = 0; i < popups->ChildCount(); ++i)
            Expect(CoveredTextFaults(popups->GetChild(i)), std::string(PopupTypeName(type)));
        Expect(PinnedFaults(driver.Find("Canvas/Popups")), std::string(PopupTypeName(type)));
        EXPECT_GE(checked, 1) << PopupTypeName(type);
        ui->ClosePopup(type);
        driver.AdvanceSeconds(0.3f);
    }

    // The guided game's hints, every step's, shown or not.
    Node* guide = Resources::Instantiate(Tutorial::GUIDE_TEMPLATE, driver.Find("Canvas"));
    ASSERT_NE(guide, nullptr);
    int hints = 0;
    Expect(TextFaults(guide, false, &hints), "tutorial");
    EXPECT_GE(hints, TUTORIAL_STEP_COUNT);
}

// Every screen and popup in the case's language: one size per role, no
// text under its floor, every label at 3:1 against what surrounds it.
TEST_P(ScreenLayoutCheck, RolesShareOneSizeAndLabelsReadAtThreeToOne)
{
    for (const char* scene : { "TermsEU", "TermsKR" }) {
        driver.GetEngine().LoadScene(scene);
        driver.Step(2);
        Text::SetFontLanguage(std::string(scene) == "TermsKR" ? SystemLanguage::Korean : GetParam().language);
        driver.Step(2);
        Expect(TypeFaults(driver.Find("Canvas")), scene);
        Expect(ContrastFaults(driver.Find("Canvas")), scene);
    }
    Text::SetFontLanguage(GetParam().language);
    driver.GetEngine().LoadScene("Main");
    driver.Step(2);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    for (POPUP_TYPE type : { POPUP_TYPE::POPUP_TITLE, POPUP_TYPE::POPUP_DAILYBONUS, POPUP_TYPE::POPUP_OPTION,
             POPUP_TYPE::POPUP_QUIT, POPUP_TYPE::POPUP_SHOP, POPUP_TYPE::POPUP_RELAY, POPUP_TYPE::POPUP_RESULT }) {
        ui->OpenPopup(type);
        driver.AdvanceSeconds(0.5f);
        ASSERT_TRUE(ui->IsOpenPopupByType(type)) << PopupTypeName(type);
        Expect(TypeFaults(driver.Find("Canvas/Popups")), std::string(PopupTypeName(type)));
        Expect(ContrastFaults(driver.Find("Canvas/Popups")), std::string(PopupTypeName(type)));
        ui->ClosePopup(type);
        driver.AdvanceSeconds(0.3f);
    }
}

// A group of captions, one of which needs to shrink: all are drawn at its
// size, and they grow back together once it is short again.
TEST(TypeGroupCheck, MembersFollowTheOneThatShrinksMost)
{
    TestDriver driver;
    auto make = [](const std::string& text, float width) {
        Node* node = Node::Create("Caption");
        node->size = { width, 50.0f };
        Text* label = node->AddComponent<Text>();
        label->SetText(text);
        ShrinkToFit* fit = node->AddComponent<ShrinkToFit>();
        fit->text = label;
        fit->designedSize = 30.0f;
        fit->smallestSize = 14.0f;
        fit->Fit();
        return label;
    };
    Text* shortOne = make("Play", 300.0f);
    Text* longOne = make("Nochmal spielen, bitte", 300.0f);
    Text* lone = make("Play", 300.0f);
    UiKit::SameSize({ shortOne, longOne });
    driver.Step();
    EXPECT_LT(longOne->fontSize, 30.0f);
    EXPECT_FLOAT_EQ(shortOne->fontSize, longOne->fontSize);
    EXPECT_FLOAT_EQ(lone->fontSize, 30.0f) << "a text outside the group keeps its own size";
    longOne->SetText("Go");
    driver.Step();
    EXPECT_FLOAT_EQ(shortOne->fontSize, 30.0f);
    EXPECT_FLOAT_EQ(longOne->fontSize, 30.0f);
    // A member that goes away no longer holds the others down.
    longOne->SetText("Nochmal spielen, bitte");
    driver.Step();
    ASSERT_LT(shortOne->fontSize, 30.0f);
    longOne->GetNode()->GetComponent<ShrinkToFit>()->SetGroup(nullptr);
    EXPECT_FLOAT_EQ(shortOne->fontSize, 30.0f);
    // Nor does one destroyed with its screen.
    UiKit::SameSize({ shortOne, longOne });
    ASSERT_LT(shortOne->fontSize, 30.0f);
    Node::Destroy(longOne->GetNode());
    driver.Step();
    EXPECT_FLOAT_EQ(shortOne->fontSize, 30.0f);
}

// The shipped texts break only where their language allows: never inside
// these words, at any width; and every break of every shipped paragraph is
// one the build found.
TEST(LineBreakCheck, ShippedTextsNeverBreakInsideAWord)
{
    Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
    ASSERT_TRUE(LineBreaks::Load()) << "no break table in the build's assets";
    const auto measure = [](std::string_view line) {
        float width = 0.0f;
        std::size_t at = 0;
        while (at < line.size())
            width += TextLayout::IsWide(TextLayout::NextCodePoint(line, at)) ? 1.0f : 0.55f;
        return width;
    };
    std::vector<std::string> texts;
    DataNode::Init(TableManager::Instance());
    ASSERT_TRUE(TableLoader::LoadLocalData());
    const LanguageData& language = TableManager::Instance().language;
    for (const auto* column : { &language.dic_korean, &language.dic_english, &language.dic_spanish, &language.dic_russian,
             &language.dic_chinese, &language.dic_german, &language.dic_japanese, &language.dic_french,
             &language.dic_indonesio })
        for (const auto& [key, text] : *column)
            texts.push_back(text);
    for (const char* resource : { TermsKR::TEXT_USED, TermsKR::TEXT_PERSONAL }) {
        const auto text = Resources::LoadText(resource);
        ASSERT_TRUE(text) << resource;
        texts.push_back(*text);
    }

    // Words each language keeps whole, and a one-letter Russian word kept
    // with the word it leads.
    const std::vector<std::string> whole { "パーソナライズ", "スコア", "600ゴールド", "ゴールド", "個人情報", "続けられます",
        "プライバシーポリシー", "个性化", "隐私", "方块", "в нашей", "и улучшать", "운영체제", "개인정보" };
    int checked = 0;
    for (const std::string& text : texts) {
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string paragraph = text.substr(start, end - start);
            start = end + 1;
            const std::vector<std::uint32_t>* allowed = LineBreaks::Find(paragraph);
            if (paragraph.empty())
                continue;
            ASSERT_NE(allowed, nullptr) << "no breaks shipped for \"" << paragraph << "\"";
            const std::set<std::uint32_t> may(allowed->begin(), allowed->end());
            for (float width = 4.0f; width <= 30.0f; width += 1.5f) {
                const auto lines = TextLines::Break(paragraph, width, measure);
                std::size_t at = 0;
                for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
                    at = paragraph.find(lines[i + 1], at + lines[i].size());
                    if (at == std::string::npos)
                        break;
                    // A piece wider than the line is cut where it must be.
                    const auto next = may.upper_bound(static_cast<std::uint32_t>(at));
                    const auto previous = may.lower_bound(static_cast<std::uint32_t>(at));
                    const std::size_t from = previous == may.begin() ? 0 : *std::prev(previous);
                    const std::size_t to = next == may.end() ? paragraph.size() : *next;
                    if (!may.count(static_cast<std::uint32_t>(at)) && measure(std::string_view(paragraph).substr(from, to - from)) > width)
                        continue;
                    EXPECT_TRUE(may.count(static_cast<std::uint32_t>(at)))
                        << "\"" << lines[i] << "\" | \"" << lines[i + 1] << "\" at width " << width;
                    for (const std::string& word : whole)
                        for (std::size_t w = paragraph.find(word); w != std::string::npos; w = paragraph.find(word, w + 1))
                            EXPECT_FALSE(at > w && at < w + word.size())
                                << "\"" << word << "\" broken in \"" << paragraph << "\" at width " << width;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
    LineBreaks::Clear();
}

// The desktop's share: the picture goes into the data folder's shares/ as
// a PNG the size of the share card, a second share in the same second
// keeps the first, and a folder that cannot be made is a failure, not a
// picture said to be saved.
TEST(ShareCheck, TheDesktopKeepsEachPictureInSharesAndSaysWhere)
{
    Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("bp_share_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    SdlDevice device;
    device.dataFolder = folder.string();
    SharePicture picture;
    picture.title = "Block Puzzle";
    picture.caption = "New best: 8,000";
    picture.name = "best-8000";
    picture.columns = picture.rows = 8;
    const Sprite* tile = Resources::GetSprite("Sprites/Tiles/A/tile_6");
    ASSERT_NE(tile, nullptr);
    for (int i = 0; i < 64; ++i)
        picture.cells.push_back(i % 3 == 0 ? tile->file : "");
    if (const Sprite* logo = Resources::GetSprite("Sprites/Title/logo"))
        picture.logoFile = logo->file;

    const ShareOutcome first = device.Share(picture, "New best in Block Puzzle: 8,000!");
    const ShareOutcome second = device.Share(picture, "New best in Block Puzzle: 8,000!");
    ASSERT_EQ(first.kind, ShareOutcome::Kind::Saved) << first.detail;
    ASSERT_EQ(second.kind, ShareOutcome::Kind::Saved) << second.detail;
    EXPECT_NE(first.detail, second.detail);
    for (const std::string& file : { first.detail, second.detail }) {
        EXPECT_EQ(std::filesystem::path(file).parent_path(), folder / "shares");
        SDL_Surface* saved = IMG_Load(file.c_str());
        ASSERT_NE(saved, nullptr) << file;
        EXPECT_EQ(saved->w, SdlSharePicture::kWidth);
        EXPECT_EQ(saved->h, SdlSharePicture::kHeight);
        SDL_FreeSurface(saved);
    }

    // A file where the folder should be: nothing can be saved there.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "shares") << "in the way";
    EXPECT_EQ(device.Share(picture, "text").kind, ShareOutcome::Kind::Failed);
    picture.cells.clear();
    EXPECT_EQ(device.Share(picture, "text").kind, ShareOutcome::Kind::Failed) << "a picture without a board";
    std::filesystem::remove_all(folder);
}

std::vector<Case> AllCases(std::initializer_list<int> digitCounts)
{
    std::vector<Case> cases;
    for (SystemLanguage language : kLanguages)
        for (int digits : digitCounts)
            cases.push_back({ language, digits });
    return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    const char* code = "xx";
    switch (info.param.language) {
    case SystemLanguage::English: code = "en"; break;
    case SystemLanguage::Korean: code = "ko"; break;
    case SystemLanguage::Japanese: code = "ja"; break;
    case SystemLanguage::ChineseSimplified: code = "zh"; break;
    case SystemLanguage::Russian: code = "ru"; break;
    case SystemLanguage::German: code = "de"; break;
    case SystemLanguage::French: code = "fr"; break;
    case SystemLanguage::Spanish: code = "es"; break;
    case SystemLanguage::Indonesian: code = "id"; break;
    default: break;
    }
    return info.param.digits > 0 ? std::string(code) + "_" + std::to_string(info.param.digits) + "digits" : std::string(code);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LayoutCheck, testing::ValuesIn(AllCases({ 1, 6, 10 })), CaseName);
INSTANTIATE_TEST_SUITE_P(EveryLanguage, ScreenLayoutCheck, testing::ValuesIn(AllCases({ 0 })), CaseName);


// The screen shapes a phone or a tablet may have, in design units: the
// canvas is 720 wide and as tall as the shape asks (a shape wider than 9:16
// shows the 1280-unit canvas between side bars), with the insets a notched
// phone reports (47 and 34 CSS px on a 390-px-wide one).
struct Shape {
    const char* name;
    ScreenShape screen;
};

ScreenShape ShapeOf(float width, float height, float insetTop = 0.0f, float insetBottom = 0.0f)
{
    ScreenShape shape;
    shape.height = ScreenShape::HeightFor(width, height);
    shape.insetTop = insetTop;
    shape.insetBottom = insetBottom;
    return shape;
}

const Shape kShapes[] {
    { "3:4 tablet", ShapeOf(768.0f, 1024.0f) },
    { "9:16", ShapeOf(720.0f, 1280.0f) },
    { "9:19.5", ShapeOf(390.0f, 844.0f) },
    { "9:19.5 notched", ShapeOf(390.0f, 844.0f, 47.0f * 720.0f / 390.0f, 34.0f * 720.0f / 390.0f) },
    { "9:21", ShapeOf(1080.0f, 2520.0f) },
    { "16:9 landscape", ShapeOf(1280.0f, 720.0f) },
};

bool UnderScrollView(Node* node)
{
    for (Node* n = node->Parent(); n; n = n->Parent())
        if (n->GetComponent<ScrollView>())
            return true;
    return false;
}

// The pointer handler a press on a node reaches, as the engine finds it.
Component* HandlerOf(Node* node)
{
    for (Node* n = node; n; n = n->Parent())
        for (std::size_t i = 0; i < n->ComponentCount(); ++i)
            if (Component* c = n->GetComponentAt(i); c->IsActiveAndEnabled() && c->HandlesPointer())
                return c;
    return nullptr;
}

Component* TapTargetOf(Node* node)
{
    for (std::size_t i = 0; i < node->ComponentCount(); ++i)
        if (Component* c = node->GetComponentAt(i); c->IsActiveAndEnabled() && c->HandlesPointer() && c->IsTapTarget())
            return c;
    return nullptr;
}

// What is wrong with the screen as it stands on a shape: a text or a
// tappable thing outside the screen's clear part, a backdrop that leaves a
// band bare, or a button or toggle the player can reach that does not
// answer over a whole finger-sized square around its centre (too small, or
// a neighbour's area taking part of it).
std::vector<std::string> ShapeFaults(Engine& engine, const ScreenShape& screen)
{
    std::vector<std::string> faults;
    const Box clear { screen.SafeLeft(), screen.SafeBottom(), screen.SafeRight(), screen.SafeTop() };
    const Box whole { -ScreenShape::kWidth * 0.5f, screen.Bottom(), ScreenShape::kWidth * 0.5f, screen.Top() };
    bool covered = false;
    for (Node* root : { engine.SceneRoot(), engine.PersistentRoot() }) {
        Walk(root, [&](Node* node) {
            if (!node->ActiveInHierarchy())
                return;
            const Box drawn = Box::Of(node->WorldRect());
            if (Image* image = node->GetComponent<Image>(); image && image->color.a > 0.0f && Inside(whole, drawn))
                covered = true;
            Text* text = node->GetComponent<Text>();
            const bool readable = text && !text->text.empty() && !UnderScrollView(node);
            Component* tap = TapTargetOf(node);
            if ((readable || tap) && !Inside(drawn, clear))
                faults.push_back(node->Path() + (tap ? " (tappable)" : " \"" + text->text + "\"")
                    + " lies outside the screen's clear part");
            if (!tap)
                return;
            // Only what a tap on its centre reaches is live; the rest lies
            // under a popup or a cover.
            const Vector2 centre = node->WorldRect().center;
            Node* hit = engine.Raycast(centre);
            if (!hit || HandlerOf(hit) != tap)
                return;
            constexpr float kReach = Engine::kTouchArea * 0.5f - kSlack;
            for (float dx : { -kReach, 0.0f, kReach })
                for (float dy : { -kReach, 0.0f, kReach }) {
                    const Vector2 probe { centre.x + dx, centre.y + dy };
                    Node* at = engine.Raycast(probe);
                    if (!at || HandlerOf(at) != tap)
                        faults.push_back(node->Path() + " does not answer a tap " + std::to_string(static_cast<int>(dx)) + ", "
                            + std::to_string(static_cast<int>(dy)) + " from its centre"
                            + (at ? " (" + at->Path() + " takes it)" : ""));
                }
        });
    }
    if (!covered)
        faults.push_back("no backdrop covers the whole screen");
    return faults;
}

class ShapeLayoutCheck : public LayoutCheck {
protected:
    // A phone that can vibrate: the options carry their sixth line.
    void SetUp() override
    {
        Device::Current().canVibrate = true;
        LayoutCheck::SetUp();
    }

    void ExpectShapesFit(const std::string& screen)
    {
        for (const Shape& shape : kShapes) {
            driver.Backend().SetScreen(shape.screen);
            driver.Step(2);
            Expect(ShapeFaults(driver.GetEngine(), shape.screen), screen + " at " + shape.name);
        }
        driver.Backend().SetScreen({});
        driver.Step();
    }
};

TEST_P(ShapeLayoutCheck, StartScreensFitEveryShape)
{
    driver.GetEngine().LoadScene("Intro");
    driver.AdvanceSeconds(0.5f);
    ExpectShapesFit("intro");
    for (const char* scene : { "TermsEU", "TermsKR" }) {
        driver.GetEngine().LoadScene(scene);
        driver.Step(2);
        ExpectShapesFit(scene);
    }
}

TEST_P(ShapeLayoutCheck, MainScreenAndEveryPopupFitEveryShape)
{
    AdManager* ads = OpenMainWithAds();
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    for (POPUP_TYPE type : { POPUP_TYPE::POPUP_TITLE, POPUP_TYPE::POPUP_DAILYBONUS, POPUP_TYPE::POPUP_OPTION,
             POPUP_TYPE::POPUP_QUIT, POPUP_TYPE::POPUP_SHOP, POPUP_TYPE::POPUP_RELAY, POPUP_TYPE::POPUP_RESULT,
             POPUP_TYPE::POPUP_ENDGAME }) {
        ui->OpenPopup(type);
        driver.AdvanceSeconds(0.6f);
        Expect(TextFaults(driver.Find("Canvas/Popups"), true), std::string(PopupTypeName(type)));
        ExpectShapesFit(std::string(PopupTypeName(type)));
        ui->ClosePopup(type);
        driver.AdvanceSeconds(0.3f);
    }
    // The game itself, with the banner along the bottom edge.
    ui->ClosePopup(POPUP_TYPE::POPUP_TITLE);
    ui->SetBackPanel();
    driver.AdvanceSeconds(0.5f);
    ASSERT_EQ(driver.GetEngine().Raycast(driver.Find("Canvas/TopPanel/Option")->WorldPosition().XY()),
        driver.Find("Canvas/TopPanel/Option"));
    Node* banner = driver.Find(std::string(LocalAdScreen::NODE_NAME) + "/Banner");
    ASSERT_TRUE(banner && banner->ActiveInHierarchy());
    for (const Shape& shape : kShapes) {
        driver.Backend().SetScreen(shape.screen);
        driver.Step(2);
        Expect(ShapeFaults(driver.GetEngine(), shape.screen), std::string("main screen at ") + shape.name);
        // The banner sits on the bottom edge of the clear part and nothing
        // of the game lies under it.
        EXPECT_NEAR(Box::Of(banner->WorldRect()).bottom, shape.screen.SafeBottom(), kSlack) << shape.name;
        Expect(UnderStripFaults(banner, driver.Find("Canvas")), std::string("ad banner at ") + shape.name);
    }
    driver.Backend().SetScreen({});
    driver.Step();
    // A full-screen advertisement covers every shape.
    ads->ShowInterstitial(AdManager::INTERSTITIAL_TYPE::NORMAL, nullptr, nullptr);
    driver.AdvanceSeconds(3.5f);
    ExpectShapesFit("full-screen ad");
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ShapeLayoutCheck, testing::ValuesIn(AllCases({ 0 })), CaseName);

} // namespace
