/*
 * Measures text through the engine's backend, or through TextLayout when there is no engine, and
 * keeps one font language and one generation counter shared by all texts.
 */
#include "platform/engine/Text.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/TextLayout.h"

namespace {
SystemLanguage g_fontLanguage = SystemLanguage::English;
std::uint32_t g_fontGeneration = 1;

Vector2 Measure(const Text& t)
{
    // The width is 0 when wrapping is off or the component has no node.
    const float wrapWidth = t.wrap && t.GetNode() ? t.GetNode()->size.x : 0.0f;
    if (Engine* engine = Engine::Current())
        return engine->GetBackend().MeasureText(t.text, t.fontSize, wrapWidth);
    return TextLayout::Measure(t.text, t.fontSize, wrapWidth);
}
} // namespace

float Text::PreferredHeight() const { return Measure(*this).y; }
float Text::PreferredWidth() const { return Measure(*this).x; }

void Text::SetFontLanguage(SystemLanguage language)
{
    // Setting the same language again leaves the generation alone, so cached text stays valid.
    if (language == g_fontLanguage)
        return;
    g_fontLanguage = language;
    ++g_fontGeneration;
}

SystemLanguage Text::FontLanguage() { return g_fontLanguage; }
void Text::FontsChanged() { ++g_fontGeneration; }
std::uint32_t Text::FontGeneration() { return g_fontGeneration; }
