// The page around the program: it loads the program and its font, takes the
// squadron directory (or its files), runs the program on a copy of them in
// the in-memory file system, draws the screen the program sends, hands it the
// keys and the mouse, and writes back what a save changed: into the picked
// directory where the browser lets a page write there (the directory
// picker), else as a zip download. Reports come as text files.
//
// After the page has loaded it asks the network for nothing.
"use strict";

const COLUMNS = 80;
const ROWS = 25;
const GLYPH_WIDTH = 8;
const GLYPH_HEIGHT = 16;
const SQUADRON_DIRECTORY = "/squadrons";
const BLINK_MS = 267; // the VGA's text blink: about 1.9 times a second
const HELD = { shift: 1, ctrl: 2, alt: 4, meta: 8, altGraph: 16 };

const $ = (id) => document.getElementById(id);
const canvas = $("screen");
const context = canvas.getContext("2d", { alpha: false });

// Loaded once, with the page: nothing is fetched later.
let wasmBinary = null;
let fontBytes = null;

let palette = null; // 16 CSS colours, from the program's palette
let codePoints = null; // code page 437: console code to Unicode
const glyphAtlases = []; // by text colour: every glyph drawn in that colour

// What the screen shows: one entry per cell, as the program last sent it.
const cells = Array.from({ length: ROWS * COLUMNS }, () => ({ character: 32, text: 7, background: 0, blinks: false }));
let cursor = { column: 1, row: 1 };
let blinkPhaseOn = true;

let program = null; // the running module
let running = false;
let wakeProgram = null;
let unsavedEdits = false;

// The squadron directory: its handle where the page may write into it, and
// every file's bytes as last read from or written back to it.
let directoryHandle = null;
let syncedFiles = new Map();
let filesNotWritten = new Map(); // changed files a write into the directory failed for
let writeOrder = new Map(); // path in the in-memory file system: the count of writes when it was last written
let downloadCount = 0;
let reportCount = 0;

function setStatus(text) {
  $("status").textContent = text;
}

// ----------------------------------------------------------------- drawing

function glyphAtlas(colour) {
  if (glyphAtlases[colour]) return glyphAtlases[colour];
  const atlas = document.createElement("canvas");
  atlas.width = 256 * GLYPH_WIDTH;
  atlas.height = GLYPH_HEIGHT;
  const atlasContext = atlas.getContext("2d");
  const image = atlasContext.createImageData(atlas.width, atlas.height);
  const rgb = palette[colour];
  for (let code = 0; code < 256; code++)
    for (let y = 0; y < GLYPH_HEIGHT; y++) {
      const bits = fontBytes[code * GLYPH_HEIGHT + y];
      for (let x = 0; x < GLYPH_WIDTH; x++) {
        if (!(bits & (0x80 >> x))) continue;
        const at = (y * atlas.width + code * GLYPH_WIDTH + x) * 4;
        image.data[at] = rgb[0];
        image.data[at + 1] = rgb[1];
        image.data[at + 2] = rgb[2];
        image.data[at + 3] = 255;
      }
    }
  atlasContext.putImageData(image, 0, 0);
  glyphAtlases[colour] = atlas;
  return atlas;
}

function cssColour(colour) {
  const [r, g, b] = palette[colour];
  return `rgb(${r},${g},${b})`;
}

function drawCell(column, row) {
  const cell = cells[row * COLUMNS + column];
  const x = column * GLYPH_WIDTH;
  const y = row * GLYPH_HEIGHT;
  context.fillStyle = cssColour(cell.background);
  context.fillRect(x, y, GLYPH_WIDTH, GLYPH_HEIGHT);
  if (cell.blinks && !blinkPhaseOn) return;
  context.drawImage(glyphAtlas(cell.text), cell.character * GLYPH_WIDTH, 0, GLYPH_WIDTH, GLYPH_HEIGHT, x, y,
                    GLYPH_WIDTH, GLYPH_HEIGHT);
}

// The program's changed cells: 5 bytes each (column, row, character, text
// colour, background plus 128 for blinking text).
function drawCells(bytes, cursorColumn, cursorRow) {
  for (let at = 0; at + 5 <= bytes.length; at += 5) {
    const column = bytes[at];
    const row = bytes[at + 1];
    const cell = cells[row * COLUMNS + column];
    cell.character = bytes[at + 2];
    cell.text = bytes[at + 3];
    cell.background = bytes[at + 4] & 0x07;
    cell.blinks = (bytes[at + 4] & 0x80) !== 0;
    drawCell(column, row);
  }
  cursor = { column: Math.min(Math.max(cursorColumn, 1), COLUMNS), row: Math.min(Math.max(cursorRow, 1), ROWS) };
  placeCursor();
}


setInterval(() => {
  blinkPhaseOn = !blinkPhaseOn;
  if (!palette) return;
  cells.forEach((cell, index) => {
    if (cell.blinks) drawCell(index % COLUMNS, Math.floor(index / COLUMNS));
  });
}, BLINK_MS);

// Whole device pixels per screen pixel, as large as the window allows.
let scale = 1;
function fitToWindow() {
  const area = $("screen-area");
  const ratio = window.devicePixelRatio || 1;
  const across = Math.floor((area.clientWidth * ratio) / (COLUMNS * GLYPH_WIDTH));
  const down = Math.floor((area.clientHeight * ratio) / (ROWS * GLYPH_HEIGHT));
  scale = Math.max(1, Math.min(across, down)) / ratio;
  canvas.style.width = `${COLUMNS * GLYPH_WIDTH * scale}px`;
  canvas.style.height = `${ROWS * GLYPH_HEIGHT * scale}px`;
  placeCursor();
}
// The list of downloads below the screen takes room from it as it grows.
new ResizeObserver(fitToWindow).observe($("screen-area"));

// The DOS cursor: a blinking underline in the text colour of its cell.
function placeCursor() {
  const element = $("cursor");
  if (!running || !palette) {
    element.style.display = "none";
    return;
  }
  const cell = cells[(cursor.row - 1) * COLUMNS + cursor.column - 1];
  element.style.display = "block";
  element.style.left = `${(cursor.column - 1) * GLYPH_WIDTH * scale}px`;
  element.style.top = `${((cursor.row - 1) * GLYPH_HEIGHT + 14) * scale}px`;
  element.style.width = `${GLYPH_WIDTH * scale}px`;
  element.style.height = `${2 * scale}px`;
  element.style.background = cssColour(cell.text);
}

// The text of row `row` (from 1), decoded from code page 437.
function rowText(row) {
  let text = "";
  for (let column = 0; column < COLUMNS; column++) {
    const code = cells[(row - 1) * COLUMNS + column].character;
    text += codePoints ? String.fromCodePoint(codePoints[code]) : String.fromCharCode(code);
  }
  return text;
}

// ------------------------------------------------------------ keys, mouse

function wake() {
  if (wakeProgram) {
    const waiting = wakeProgram;
    wakeProgram = null;
    waiting();
  }
}

function waitForInput() {
  return new Promise((resolve) => {
    wakeProgram = resolve;
  });
}

document.addEventListener("keydown", (event) => {
  if (!running || event.isComposing) return;
  const held =
    (event.shiftKey ? HELD.shift : 0) | (event.ctrlKey ? HELD.ctrl : 0) | (event.altKey ? HELD.alt : 0) |
    (event.metaKey ? HELD.meta : 0) | (event.getModifierState && event.getModifierState("AltGraph") ? HELD.altGraph : 0);
  const taken = program.ccall("web_key_down", "number", ["string", "string", "number"], [event.key, event.code, held]);
  if (taken) event.preventDefault();
  wake();
});

// A point of the canvas in the screen's own pixels (640x400).
function screenPoint(event) {
  const box = canvas.getBoundingClientRect();
  return [((event.clientX - box.left) * canvas.width) / box.width, ((event.clientY - box.top) * canvas.height) / box.height];
}

canvas.addEventListener("mousedown", (event) => {
  if (!running || event.button !== 0) return;
  event.preventDefault();
  const [x, y] = screenPoint(event);
  program._web_mouse_press(x, y, GLYPH_WIDTH, GLYPH_HEIGHT);
  wake();
});

canvas.addEventListener(
  "wheel",
  (event) => {
    if (!running) return;
    event.preventDefault();
    const [x, y] = screenPoint(event);
    program._web_wheel(x, y, GLYPH_WIDTH, GLYPH_HEIGHT, event.deltaY, event.deltaMode);
    wake();
  },
  { passive: false },
);

// ---------------------------------------------------------------- files

function sameBytes(a, b) {
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

// Every regular file of the squadron directory in the in-memory file system,
// each with the place of its last write in the order of writes.
function programFiles() {
  const files = [];
  for (const name of program.FS.readdir(SQUADRON_DIRECTORY)) {
    if (name === "." || name === "..") continue;
    const path = `${SQUADRON_DIRECTORY}/${name}`;
    const status = program.FS.stat(path);
    if (!program.FS.isFile(status.mode)) continue;
    files.push({ name, bytes: program.FS.readFile(path), written: writeOrder.get(path) || 0 });
  }
  return files;
}

// The files a save changed or made, in the order the directory is to get
// them: the new ones (the backups) before any file is overwritten, then the
// others in the order the program wrote them.
function filesToWriteBack() {
  const changed = programFiles().filter((file) => !sameBytes(syncedFiles.get(file.name), file.bytes));
  const isNew = (file) => (syncedFiles.has(file.name) ? 1 : 0);
  return changed.sort((a, b) => isNew(a) - isNew(b) || a.written - b.written);
}

function offerDownload(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  link.textContent = name;
  $("files").append(link);
  link.click();
  return link;
}

// The bytes of a file of the directory as they are now, or null when there is none.
async function bytesInDirectory(name) {
  try {
    const file = await directoryHandle.getFileHandle(name);
    return new Uint8Array(await (await file.getFile()).arrayBuffer());
  } catch (error) {
    if (error.name === "NotFoundError") return null;
    throw error;
  }
}

// A file of the directory is written only while it is as the page last read
// or wrote it (or still missing, for a new one): one that another program
// changed meanwhile (the simulator, say) keeps that program's bytes.
async function writeIntoDirectory(name, bytes) {
  const now = await bytesInDirectory(name);
  const known = syncedFiles.get(name);
  if (known ? !sameBytes(now, known) : now !== null)
    throw new Error(`${name} was changed by another program since VORDALIN read it`);
  const file = await directoryHandle.getFileHandle(name, { create: true });
  // The browser writes beside the file and puts the result in its place
  // when the writer closes: the file is whole or as it was.
  const writer = await file.createWritable();
  await writer.write(bytes);
  await writer.close();
}

// The files a save changed or made (a backup), written back: into the
// directory where the page may write there, else offered as one zip. A
// write that fails is offered as a download instead.
async function writeBackFiles() {
  const changed = filesToWriteBack();
  if (changed.length === 0) return;
  const toDownload = [];
  if (directoryHandle) {
    for (const file of changed) {
      try {
        await writeIntoDirectory(file.name, file.bytes);
        syncedFiles.set(file.name, file.bytes);
        filesNotWritten.delete(file.name);
      } catch (error) {
        filesNotWritten.set(file.name, error.message || String(error));
        toDownload.push(file);
      }
    }
  } else {
    toDownload.push(...changed);
  }
  const written = changed.length - toDownload.length;
  const names = changed.map((file) => file.name).join(", ");
  if (toDownload.length > 0) {
    downloadCount += 1;
    offerDownload(`vordalin-saved-${downloadCount}.zip`, makeStoredZip(toDownload), "application/zip");
    for (const file of toDownload) syncedFiles.set(file.name, file.bytes);
  }
  if (filesNotWritten.size > 0) {
    setStatus(`Not written into the directory: ${[...filesNotWritten.values()].join("; ")}. ` +
              `VORDALIN's files are in vordalin-saved-${downloadCount}.zip instead.`);
  } else if (written > 0) {
    setStatus(`Saved into the directory: ${names}.`);
  } else {
    setStatus(`Saved: ${names}, in vordalin-saved-${downloadCount}.zip (downloaded). ` +
              "Copy them into the squadron directory.");
  }
}

// A report: its code page 437 bytes as a text file, and a view decoded for the browser.
function takeReport(bytes) {
  reportCount += 1;
  const name = `vordalin-report-${reportCount}.txt`;
  offerDownload(name, bytes, "text/plain");
  let text = "";
  for (const byte of bytes) text += byte === 10 || byte === 13 ? String.fromCharCode(byte) : String.fromCodePoint(codePoints[byte]);
  const view = document.createElement("a");
  view.href = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
  view.target = "_blank";
  view.textContent = `(view ${name})`;
  $("files").append(view);
  setStatus(`Printed: ${name} (downloaded; open it to read or print it).`);
}

// ----------------------------------------------------------- the program

function setUnsavedEdits(unsaved) {
  unsavedEdits = unsaved;
}

window.addEventListener("beforeunload", (event) => {
  if (!(running && unsavedEdits) && filesNotWritten.size === 0) return;
  event.preventDefault();
  event.returnValue = "";
});

function programEnded() {
  running = false;
  wake();
  placeCursor();
  $("ended").style.display = "block";
  $("pickers").style.display = "";
  $("ended-note").textContent = directoryHandle
    ? "Start again runs it on the directory as it is now."
    : "Start again runs it on the files as last saved here.";
  setStatus("VORDALIN has ended.");
}

// Keeps the order in which the program writes its files: a file is stored
// under a temporary name and renamed into place, or written in place.
function noteWrites(fileSystem) {
  writeOrder = new Map();
  let writes = 0;
  const rename = fileSystem.rename;
  const write = fileSystem.write;
  fileSystem.rename = (from, to) => {
    rename(from, to);
    writeOrder.set(fileSystem.lookupPath(to).path, ++writes);
  };
  fileSystem.write = (stream, ...rest) => {
    const written = write(stream, ...rest);
    writeOrder.set(stream.path, ++writes);
    return written;
  };
}

const page = { drawCells, waitForInput, writeBackFiles, setUnsavedEdits, takeReport, programEnded };

// Runs the program on `files` (a Map of name to bytes), copied into the
// in-memory file system.
async function startProgram(files) {
  if (running) return;
  syncedFiles = new Map(files);
  filesNotWritten = new Map();
  unsavedEdits = false;
  running = true;
  $("ended").style.display = "none";
  $("pickers").style.display = "none";
  if (document.activeElement) document.activeElement.blur();
  setStatus(directoryHandle
    ? "Running: saves go straight into the directory. QUIT ends the program."
    : "Running: a save offers the changed files as a download. QUIT ends the program.");
  await createVordalin({
    wasmBinary,
    page,
    arguments: [SQUADRON_DIRECTORY],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (what) => {
      programEnded();
      setStatus(`VORDALIN stopped with an error (${what}); files saved before it are written back.`);
    },
    preRun: [
      (module) => {
        program = module; // the program runs, and waits for keys, before createVordalin's promise settles
        noteWrites(module.FS);
        module.FS.mkdir(SQUADRON_DIRECTORY);
        for (const [name, bytes] of files) module.FS.writeFile(`${SQUADRON_DIRECTORY}/${name}`, bytes);
      },
    ],
    onRuntimeInitialized() {
      if (palette) return;
      palette = [];
      for (let colour = 0; colour < 16; colour++) {
        const rgb = this._web_palette_colour(colour);
        palette.push([(rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff]);
      }
      codePoints = Array.from({ length: 256 }, (_, code) => this._web_code_point(code));
    },
  });
}

// A squadron file's name: one plain name of the directory itself.
function usableName(name) {
  return name !== "" && name !== "." && name !== ".." && !/[/\\\0]/.test(name);
}

async function filesOfDirectory(handle) {
  const files = new Map();
  for await (const [name, entry] of handle.entries())
    if (entry.kind === "file" && usableName(name)) files.set(name, new Uint8Array(await (await entry.getFile()).arrayBuffer()));
  return files;
}

// Starts on a directory handle: the picker's, or any with the same interface
// (the origin-private file system's, in the tests).
async function startWithDirectory(handle) {
  if (running) return;
  directoryHandle = handle;
  await startProgram(await filesOfDirectory(handle));
}

// Starts on picked or dropped files; only the directory's own files count
// (a picked directory's subdirectories are left out).
async function startWithFiles(fileList) {
  if (running) return;
  const files = new Map();
  for (const file of fileList) {
    const path = file.webkitRelativePath || file.name;
    if (path.split("/").length > 2 || !usableName(file.name)) continue;
    files.set(file.name, new Uint8Array(await file.arrayBuffer()));
  }
  directoryHandle = null;
  await startProgram(files);
}

$("open-directory").addEventListener("click", async () => {
  if (!window.showDirectoryPicker) {
    $("directory-input").click();
    return;
  }
  let handle;
  try {
    handle = await window.showDirectoryPicker({ mode: "readwrite" });
  } catch (error) {
    return; // the user closed the picker
  }
  await startWithDirectory(handle);
});
$("files-input").addEventListener("change", (event) => startWithFiles(event.target.files));
$("directory-input").addEventListener("change", (event) => startWithFiles(event.target.files));
$("start-again").addEventListener("click", async () => {
  if (directoryHandle) await startWithDirectory(directoryHandle);
  else await startProgram(syncedFiles);
});

document.addEventListener("dragover", (event) => {
  if (running) return;
  event.preventDefault();
  document.body.classList.add("dragging");
});
document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
document.addEventListener("drop", (event) => {
  document.body.classList.remove("dragging");
  if (running) return;
  event.preventDefault();
  startWithFiles(event.dataTransfer.files);
});

// What the tests read and drive.
window.vordalinPage = {
  cells,
  rowText,
  cursor: () => ({ ...cursor }),
  isRunning: () => running,
  hasUnsavedEdits: () => unsavedEdits,
  startWithDirectory,
  startWithFiles,
};

async function loadPage() {
  fitToWindow();
  try {
    const [wasm, font] = await Promise.all(["vordalin.wasm", "vordalin-font.bin"].map(async (name) => {
      const response = await fetch(name);
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      return new Uint8Array(await response.arrayBuffer());
    }));
    wasmBinary = wasm;
    fontBytes = font;
  } catch (error) {
    setStatus(`The page could not load: ${error.message}`);
    return;
  }
  $("open-directory").disabled = false;
  const where = window.showDirectoryPicker
    ? "saves go straight back into it"
    : "this browser cannot write into it, so a save offers the changed files as a download";
  setStatus(`Open the squadron directory (or pick or drop its files): ${where}.`);
  document.body.dataset.ready = "yes";
}

loadPage();
