// WinHelp: finds the help file (see help/locate.h), has the run's help engine
// read it, and shows the topic asked for in the help window. It answers FALSE
// when there is no engine, no such file, a file refused, or no such topic.
#include <windows.h>

#include "help/engine.h"
#include "help/locate.h"
#include "help/viewer.h"

namespace help {

namespace {

const Topic* topic_for(const HelpFile& file, UINT command, DWORD data) {
    switch (command) {
    case HELP_CONTEXT: return file.by_context(data);
    case HELP_INDEX: return file.by_name("index");
    case HELP_HELPONHELP: return file.by_name("helponhelp");
    default: return nullptr;
    }
}

} // namespace

} // namespace help

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    if (command == HELP_QUIT) {
        help::close_viewer();
        return TRUE;
    }
    help::Engine* engine = help::Engine::current();
    if (!engine || !helpFile) return FALSE;
    auto path = help::find_help_file(helpFile, help::search_dirs(help::places_of_this_run()));
    if (!path) return FALSE;
    auto file = engine->file_at(*path);
    if (!file) return FALSE;
    const help::Topic* topic = help::topic_for(*file, command, data);
    if (!topic) return FALSE;
    help::show_topic(file, path->string(), *topic);
    return TRUE;
}
