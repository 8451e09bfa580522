/*
 * Keeps the one live engine in a static slot and caches the last help file asked for, refusals
 * included, under its path and identity. A path with no regular file leaves the cache as it was.
 */
#include "help/engine.h"

#include <cassert>

#include "help/viewer_state.h"

namespace help {

namespace {

Engine*& engine_slot() {
    static Engine* engine = nullptr;
    return engine;
}

} // namespace

Engine::Engine() {
    assert(!engine_slot() && "one help engine at a time");
    engine_slot() = this;
}

Engine::~Engine() {
    // The help window goes first, while its state is still the engine's.
    if (viewer_ && IsWindow(viewer_->hwnd)) DestroyWindow(viewer_->hwnd);
    engine_slot() = nullptr;
}

Engine* Engine::current() {
    return engine_slot();
}

std::shared_ptr<const HelpFile> Engine::file_at(const std::filesystem::path& path) {
    std::optional<FileIdentity> now = identity_of(path);
    if (!now) return nullptr;
    if (kept_ && kept_->path == path && kept_->identity == *now) return kept_->file;
    std::optional<FileText> read = read_help_text(path);
    if (!read) {
        kept_ = Kept{path, *now, nullptr};
        return nullptr;
    }
    std::optional<HelpFile> parsed = HelpFile::parse(read->text);
    // The identity is that of the file as read, not of the check above: if the file was replaced
    // in between, the text is still kept under its own identity.
    kept_ = Kept{path, read->identity,
                 parsed ? std::make_shared<const HelpFile>(std::move(*parsed)) : nullptr};
    return kept_->file;
}

} // namespace help
