// zandorix in a browser tab: the unchanged program on the web host. The
// program's directory, with the high-score file of the last visit, is read
// in from the browser's storage before it starts.
#include "host/web/web.h"
#include "run/run.h"
#include "zandorix.h"

int main() {
    webhost::open_files();
    int status = run::run_program(WINMAIN);
    webhost::ended(status);
    return status;
}
