// Won games on the page, each on a board of two tiles (Setup / Custom Size
// 1 x 2), and the rows of a table as the page stores it.
import { clickAt, press, settle, typeText } from './browser.mjs';
import { controlCentre, tileCentre } from './driver.mjs';
import { reference } from './reference.mjs';

// The driver's lines that close the About box and set up the board.
export const SMALL_BOARD = ['key Enter', 'key Alt+S', 'key c', 'type 1', 'key Tab', 'type 2', 'key Enter'];
let board = null;
let tableOk = null;

// Closes the About box and sets up the board of two tiles.
export async function smallBoard(page) {
  await press(page, 'Enter', 'Alt+s', 'c', '1', 'Tab', '2', 'Enter');
}

// Turns both tiles (the game is won) and opens the name dialog, leaving
// its OK to the caller.
export async function winToName(page, name) {
  board ??= reference(SMALL_BOARD).dump;
  await clickAt(page, tileCentre(board, 0));
  await clickAt(page, tileCentre(board, 1));
  await press(page, 'Enter');
  await typeText(page, name);
}

// A won game named `name` and saved; the table it shows is closed with
// its OK button (Enter there would press Clear Scores, which has the focus).
export async function win(page, name) {
  await winToName(page, name);
  await press(page, 'Enter');
  tableOk ??= controlCentre(reference([...SMALL_BOARD, 'tile 0', 'tile 1', 'key Enter', 'type X', 'key Enter']).dump, 1);
  await clickAt(page, tableOk);
}

// A new game on the same board (Game / New).
export async function nextGame(page) {
  await press(page, 'Alt+g', 'n');
}

// The page's reload, waited out to the program's first idle.
export async function reload(page) {
  await page.reload();
  await settle(page);
}

// The table's rows as [score, name], from its 540 bytes: ten rows of a
// 16-bit score, a 21-byte name and a 31-byte quote.
export function rows(table) {
  const out = [];
  for (let at = 0; at + 54 <= table.length; at += 54) {
    const name = table.subarray(at + 2, at + 23);
    const end = name.indexOf(0);
    out.push([table.readInt16LE(at), name.subarray(0, end < 0 ? 21 : end).toString('latin1')]);
  }
  return out;
}

// The names of the rows that carry one.
export const names = (table) => rows(table).filter(([, name]) => name).map(([, name]) => name);

// A table of 540 bytes with `entries` ([score, name]) as its first rows.
export function table(entries) {
  const bytes = Buffer.alloc(540);
  entries.forEach(([score, name], i) => {
    bytes.writeInt16LE(score, i * 54);
    bytes.write(name, i * 54 + 2, 'latin1');
  });
  return bytes;
}
