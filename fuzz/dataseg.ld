/* Gathers the game's initialised and zeroed data into one section, so that a
   fuzz target can put back the values the program starts with before each run,
   as a loader gives every start a fresh data segment. */
SECTIONS
{
  .zandorix_data : {
    __zandorix_data_start = .;
    *libzandorix_game.a:*(.data .data.* .bss .bss.*)
    __zandorix_data_end = .;
  }
}
INSERT AFTER .data;
