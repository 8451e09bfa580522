// The native headless driver, the reference the browser is held to: a
// script run in a directory of its own (with a high-score file planted
// there if asked), its dumps and its screenshots.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { paths } from './site.mjs';
import { decodePng } from './png.mjs';

// Runs `lines` (an array of driver commands), given to the driver in
// Latin-1, so that `type` gives a character such as "ë" as the one byte the
// program keeps of it (its Windows-1252 code). A line `shot NAME` names a
// bare file; the result's `shots` has its decoded picture under NAME, and
// `scores` the high-score file the run left (null when there is none).
// A line the driver refuses fails the run, unless `refusals` are allowed
// (a probe tries lines that may not apply). `desktop` [W, H] is the
// desktop's size from the start (1024 x 768 without it). `program` is the
// driver to run (another copy, such as one without its help file beside it).
export function runDriver(lines, { scores, refusals = false, desktop, program = paths.headless } = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'zandorix-web-'));
  try {
    if (scores) writeFileSync(join(dir, 'ZANDORIX.HSC'), scores);
    const names = lines.filter((l) => l.startsWith('shot ')).map((l) => l.slice(5));
    const args = desktop ? ['--desktop', desktop.join('x')] : [];
    const run = spawnSync(program, args, {
      cwd: dir,
      input: Buffer.from(lines.join('\n') + '\n', 'latin1'),
      encoding: 'utf8',
      maxBuffer: 1 << 28,
    });
    if (run.status !== 0 || (run.stderr !== '' && !refusals))
      throw new Error(`driver ended ${run.status}: ${run.stderr}`);
    const dumps = run.stdout.split('\n').filter(Boolean).map((l) => JSON.parse(l));
    const shots = Object.fromEntries(
      names.map((n) => [n, decodePng(readFileSync(join(dir, n)))]),
    );
    const file = join(dir, 'ZANDORIX.HSC');
    return { dumps, shots, scores: existsSync(file) ? readFileSync(file) : null };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The main window of a dump: the one whose controls hold the board.
export function mainWindow(dump) {
  const main = dump.windows.find((w) => w.controls.some((c) => c.id === 402));
  if (!main) throw new Error('no main window in the dump');
  return main;
}

// The screen position of the centre of tile `n` of a dump's board.
export function tileCentre(dump, n) {
  const board = mainWindow(dump).controls.find((c) => c.id === 402).rect;
  const x = n % dump.Puzzle_X, y = Math.floor(n / dump.Puzzle_X);
  return { x: board[0] + x * 32 + 16, y: board[1] + y * 32 + 16 };
}

// The screen position of the centre of control `id` of the topmost window.
export function controlCentre(dump, id) {
  const control = dump.windows[0].controls.find((c) => c.id === id);
  if (!control) throw new Error(`the topmost window has no control ${id}`);
  const [l, t, r, b] = control.rect;
  return { x: Math.floor((l + r) / 2), y: Math.floor((t + b) / 2) };
}

// The page title the topmost window of a dump gives.
export function titleOf(dump) {
  return dump.windows[0].text.trimEnd();
}
