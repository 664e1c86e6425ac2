/*
 * Maps resource paths to files under the asset roots and hands out texts, settings, pictures,
 * sounds and template objects. FindFile is the shared step: texts, sprites and clips pass it their
 * extensions, and settings go through LoadText. Roots, caches, templates and the arrival check
 * live in the current Context's state. Roots must be set before the first sprite or sound is asked
 * for, because a failed lookup is cached as null and later roots do not revive it.
 */
#include "platform/base/Resources.h"

#include "platform/base/Context.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Sounds in this folder are music, streamed as they play.
constexpr std::string_view kMusicFolder = "Sounds/Music/";

// Asked for anew on each use, so lookups follow whichever context is current.
ResourceState& State() { return Context::Current().Resources(); }

bool ReadPngSize(const std::string& file, int& width, int& height)
{
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type (4 bytes
    // each), width and height (4 each): 24 bytes in all. A shorter file fails the read.
    unsigned char header[24] {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return false;
    static const unsigned char signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (!std::equal(signature, signature + 8, header))
        return false;
    // PNG numbers are big-endian: bytes 00 00 01 40 give 320. A size with its top bit set turns
    // negative and is refused by the check below.
    auto be32 = [&](int at) {
        return static_cast<int>((static_cast<unsigned>(header[at]) << 24) | (header[at + 1] << 16)
            | (header[at + 2] << 8) | header[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

} // namespace

void Resources::SetRoots(std::vector<std::string> roots) { State().roots = std::move(roots); }

const std::vector<std::string>& Resources::Roots() { return State().roots; }

void Resources::SetArrivalCheck(std::function<bool()> stillArriving) { State().arriving = std::move(stillArriving); }

bool Resources::StillArriving() { return State().arriving && State().arriving(); }

std::optional<std::string> Resources::FindFile(std::string_view path, std::initializer_list<std::string_view> extensions)
{
    // Roots are the outer loop, so an earlier root wins whatever the extension: for { ".wav",
    // ".ogg" }, x.ogg in the first root beats x.wav in the second.
    for (const std::string& root : State().roots) {
        for (std::string_view extension : extensions) {
            fs::path candidate = fs::path(root) / (std::string(path) + std::string(extension));
            // The error_code overload makes an unreadable or missing candidate count as not found
            // instead of throwing.
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec))
                return candidate.string();
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    // The empty extension comes last and lets a caller pass a path that already carries its own.
    auto file = FindFile(path, { ".json", ".txt", "" });
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Read in large blocks: copying the stream's buffer into a string
    // stream goes a character at a time, which in the page's build was half
    // the time of reading the tables.
    std::string text;
    std::string block(64 * 1024, '\0');
    while (in) {
        // The last read usually comes up short and sets the fail bit, yet its bytes count, so
        // gcount decides how much is appended: 70000 bytes arrive as 65536 and then 4464.
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        text.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets eof and fail, which is normal here; bad means the reading itself
    // broke, and a partial text is not handed out.
    if (in.bad())
        return std::nullopt;
    return text;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder, std::string_view extension)
{
    std::vector<std::string> names;
    for (const std::string& root : State().roots) {
        std::error_code ec;
        fs::path dir = fs::path(root) / std::string(folder);
        if (!fs::is_directory(dir, ec))
            continue;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file())
                continue;
            const fs::path& p = entry.path();
            if (!extension.empty() && p.extension() != extension)
                continue;
            // The stem drops the extension, so with no filter a.png and a.json give one name, as
            // does a file present under two roots. The search below keeps the first.
            std::string name = std::string(folder) + "/" + p.stem().string();
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

const Sprite* Resources::GetSprite(std::string_view path)
{
    ResourceState& s = State();
    auto it = s.sprites.find(path);
    if (it != s.sprites.end())
        return it->second.get();
    std::unique_ptr<Sprite> sprite;
    if (auto file = FindFile(path, { ".png" })) {
        sprite = std::make_unique<Sprite>();
        sprite->path = std::string(path);
        sprite->file = *file;
        if (!ReadPngSize(*file, sprite->width, sprite->height)) {
            Log::Error("Resources: not a PNG picture: " + *file);
            // Dropping the sprite stores null under this path, just as for a missing file, so the
            // next request neither reads nor logs again.
            sprite.reset();
        }
    } else {
        Log::Error("Resources: no sprite " + std::string(path));
    }
    // Taken before the unique_ptr moves into the cache. The object itself stays where it is on the
    // heap, so the pointer remains good while the cache keeps the entry.
    const Sprite* result = sprite.get();
    s.sprites.emplace(std::string(path), std::move(sprite));
    return result;
}

const AudioClip* Resources::GetAudioClip(std::string_view path)
{
    ResourceState& s = State();
    auto it = s.clips.find(path);
    if (it != s.clips.end())
        return it->second.get();
    std::unique_ptr<AudioClip> clip;
    if (auto file = FindFile(path, { ".wav", ".ogg" })) {
        clip = std::make_unique<AudioClip>();
        clip->path = std::string(path);
        clip->file = *file;
        // Music is long: decoded whole it would cost a long pause when it
        // starts and megabytes of samples kept for the whole game.
        clip->streamed = path.starts_with(kMusicFolder);
    } else {
        Log::Error("Resources: no sound " + std::string(path));
    }
    const AudioClip* result = clip.get();
    s.clips.emplace(std::string(path), std::move(clip));
    return result;
}

void Resources::VisitAudioClips(const std::function<bool(const AudioClip&)>& visit)
{
    // Paths whose lookup failed are in the cache as null and are passed over.
    for (const auto& [path, clip] : State().clips)
        if (clip && !visit(*clip))
            return;
}

std::optional<Json> Resources::LoadSettings(std::string_view name)
{
    auto text = LoadText("Settings/" + std::string(name));
    if (!text)
        return std::nullopt;
    std::string error;
    // A missing file returned above without a log line; one that does not parse is logged and
    // answers nullopt too.
    auto json = JsonUtil::Parse(*text, &error);
    if (!json)
        Log::Error("Resources: settings " + std::string(name) + " unreadable: " + error);
    return json;
}

void Resources::RegisterTemplate(const std::string& name, TemplateBuilder builder)
{
    // Registering a name again replaces its builder.
    State().templates[name] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view name) { return State().templates.contains(name); }

Node* Resources::Instantiate(std::string_view name, Node* parent)
{
    ResourceState& s = State();
    auto it = s.templates.find(name);
    if (it == s.templates.end()) {
        Log::Error("Resources: no template " + std::string(name));
        return nullptr;
    }
    return it->second(parent);
}
