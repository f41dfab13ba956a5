// The browser page driven in Debian's headless Chromium (run_tests.sh serves
// it and has the Linux build's results ready):
//
//   node browser_test.js URL DEMO_DIR LINUX_SAVED_DIR LINUX_ROSTER LINUX_CHOOSER LINUX_MAIN_MENU
//                        UPPER_CASE_DEMO_DIR DOWNLOADS ARTEFACTS
//
// Each check that fails prints one FAIL line; the exit status is 1 then.
"use strict";

const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const puppeteer = require("puppeteer-core");

const [url, demoDir, linuxSavedDir, linuxRosterPath, linuxChooserPath, linuxMainMenuPath, upperCaseDemoDir, downloadsDir,
  artefactDir] = process.argv.slice(2);
const TIMEOUT_MS = 30000;
const SLOT = 3; // a serving pilot of the first squadron
const FATIGUE_COLUMN = 56;
const FATIGUE_OFFSET = 61 + 66 * SLOT + 37; // in the squadron file
const OTHER_PROGRAMS_OFFSET = 10; // a byte of the squadron file before the roster
const SAVE_QUESTION = "Do you want to save your changes (Y/N)?";
const BROWSER_BAR = "TAB OR CURSOR CONTROL TO MOVE, ENTER TO EDIT, <ESC> to RETURN TO MENU";

let failures = 0;
function fail(message) {
  console.error(`FAIL: ${message}`);
  failures += 1;
}
function expectEqual(what, expected, actual) {
  if (expected !== actual) fail(`${what}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(actual)}`);
}

// ------------------------------------------------------------ the screen

const rowText = (page, row) => page.evaluate((r) => window.vordalinPage.rowText(r), row);

async function screenText(page) {
  const rows = [];
  for (let row = 1; row <= 25; row++) rows.push(await rowText(page, row));
  return rows.join("\n");
}

// Waits for `text` on row `row` (anywhere on the screen when row is 0).
async function waitForText(page, text, row = 0) {
  try {
    await page.waitForFunction(
      (wanted, at) => {
        const rows = at ? [at] : Array.from({ length: 25 }, (_, i) => i + 1);
        return rows.some((r) => window.vordalinPage.rowText(r).includes(wanted));
      },
      { timeout: TIMEOUT_MS, polling: 50 },
      text,
      row,
    );
  } catch (error) {
    throw new Error(`the page never showed "${text}"${row ? ` on row ${row}` : ""}:\n${await screenText(page)}`);
  }
}

const cellBackground = (page, column, row) =>
  page.evaluate((c, r) => window.vordalinPage.cells[(r - 1) * 80 + c - 1].background, column, row);

// Waits until the cell has the highlight background (light grey, 7).
async function waitForHighlight(page, row, column = 20) {
  try {
    await page.waitForFunction(
      (c, r) => window.vordalinPage.cells[(r - 1) * 80 + c - 1].background === 7,
      { timeout: TIMEOUT_MS, polling: 50 },
      column,
      row,
    );
  } catch (error) {
    throw new Error(`row ${row} column ${column} never showed the highlight:\n${await screenText(page)}`);
  }
}

async function highlightedMenuRows(page, firstRow, lastRow) {
  const rows = [];
  for (let row = firstRow; row <= lastRow; row++) if ((await cellBackground(page, 20, row)) === 7) rows.push(row);
  return rows;
}

async function press(page, key, times = 1) {
  for (let i = 0; i < times; i++) await page.keyboard.press(key);
}

async function pressWith(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}

// The middle of a cell (columns and rows from 1), in the page's coordinates.
async function cellPoint(page, column, row) {
  const box = await (await page.$("#screen")).boundingBox();
  return { x: box.x + ((column - 0.5) * box.width) / 80, y: box.y + ((row - 0.5) * box.height) / 25 };
}

// ------------------------------------------------------------- the flows

async function waitForMainMenu(page) {
  await waitForText(page, "EDIT SQUADRON ROSTER ", 10);
  await waitForText(page, "QUIT", 14);
  await waitForHighlight(page, 10);
}

async function chooseMenuItem(page, item) {
  await press(page, "Tab", item);
  await press(page, "Enter");
}

async function chooseFirstSquadron(page) {
  await waitForText(page, "CHOOSE A SQUADRON TO LOAD:");
  await waitForHighlight(page, 11);
  await press(page, "Enter");
  await waitForMainMenu(page);
}

async function openRosterBrowser(page) {
  await chooseMenuItem(page, 0);
  await waitForText(page, "FLIGHT DUTY ROSTER CONTROL");
  await waitForHighlight(page, 7);
  await chooseMenuItem(page, 0);
  await waitForText(page, BROWSER_BAR, 25);
}

const fatigueShown = async (page) => (await rowText(page, SLOT + 3)).slice(FATIGUE_COLUMN - 1, FATIGUE_COLUMN + 3);

// In the roster browser just opened: the fatigue of slot SLOT set to `value`.
async function editFatigue(page, value) {
  await press(page, "ArrowDown", SLOT);
  await press(page, "Tab", 7);
  await waitForHighlight(page, SLOT + 3, FATIGUE_COLUMN);
  await press(page, "Enter");
  await waitForText(page, "TYPE NEW VALUE, HIT <ENTER> WHEN COMPLETE", 25);
  await page.keyboard.type(value);
  await press(page, "Enter");
  await waitForText(page, "TAB OR CURSOR CONTROL TO MOVE", 25);
  expectEqual("the FAT column after the edit", `${value}% `, await fatigueShown(page));
}

async function leaveRosterBrowser(page) {
  await press(page, "Escape");
  await waitForText(page, "FLIGHT DUTY ROSTER CONTROL");
  await press(page, "Escape");
  await waitForMainMenu(page);
}

async function saveChanges(page) {
  await press(page, "Tab", 3);
  await waitForHighlight(page, 13);
  await press(page, "Enter");
  await waitForMainMenu(page);
}

async function quitAnswering(page, answer) {
  await chooseMenuItem(page, 4);
  await waitForText(page, SAVE_QUESTION);
  await press(page, answer);
  await page.waitForFunction(() => !window.vordalinPage.isRunning(), { timeout: TIMEOUT_MS });
  const ended = await page.$eval("#ended", (element) => getComputedStyle(element).display !== "none" && element.innerText);
  if (!ended || !ended.includes("VORDALIN has ended.")) fail(`the page does not say that the program ended: ${ended}`);
}

async function printDutyRoster(page) {
  await chooseMenuItem(page, 0);
  await waitForText(page, "FLIGHT DUTY ROSTER CONTROL");
  await waitForHighlight(page, 7);
  await press(page, "Tab", 6);
  await waitForHighlight(page, 13);
  await press(page, "Enter");
  await waitForHighlight(page, 7);
  await press(page, "Escape");
  await waitForMainMenu(page);
}

// ------------------------------------------------------------ the browser

function waitForFile(file) {
  const deadline = Date.now() + TIMEOUT_MS;
  return new Promise((resolve, reject) => {
    const look = () => {
      if (fs.existsSync(file) && !fs.existsSync(`${file}.crdownload`)) return resolve();
      if (Date.now() > deadline) return reject(new Error(`no download ${path.basename(file)}`));
      setTimeout(look, 50);
    };
    look();
  });
}

async function openPage(browser, downloads) {
  const page = await browser.newPage();
  page.on("pageerror", (error) => fail(`error on the page: ${error.message}`));
  fs.mkdirSync(downloads, { recursive: true });
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  const laterRequests = [];
  let loaded = false;
  page.on("request", (request) => {
    if (loaded && !request.url().startsWith("blob:") && !request.url().startsWith("data:")) laterRequests.push(request.url());
  });
  await page.goto(url);
  await page.waitForSelector("body[data-ready=yes]", { timeout: TIMEOUT_MS });
  loaded = true;
  return { page, laterRequests };
}

function expectNoRequests(what, laterRequests) {
  if (laterRequests.length > 0) fail(`${what}: the page asked the network for ${laterRequests.join(", ")} after loading`);
}

const demoNames = fs.readdirSync(demoDir).sort();
const linuxSavedNames = fs.readdirSync(linuxSavedDir).sort();

// The Linux build's screen (tmux) and the page's, row by row, trailing blanks aside.
async function expectScreenLike(page, what, linuxScreenPath) {
  const linux = fs.readFileSync(linuxScreenPath, "utf8").split("\n").slice(0, 25).map((line) => line.trimEnd());
  const shown = (await screenText(page)).split("\n").map((line) => line.trimEnd());
  for (let row = 0; row < 25; row++)
    if ((linux[row] || "") !== shown[row]) fail(`${what}, row ${row + 1}: "${shown[row]}", the Linux build shows "${linux[row] || ""}"`);
}

// The squadron directory after the page's save: equal byte for byte to the
// Linux build's, file by file, each Linux name spelled by `spelled`.
function expectSavedLikeLinux(what, savedFiles, spelled = (name) => name) {
  const names = [...savedFiles.keys()].sort();
  expectEqual(`${what}: the files`, linuxSavedNames.map(spelled).sort().join(" "), names.join(" "));
  for (const name of linuxSavedNames) {
    const linux = fs.readFileSync(path.join(linuxSavedDir, name));
    const saved = savedFiles.get(spelled(name));
    if (!saved || Buffer.compare(linux, Buffer.from(saved)) !== 0)
      fail(`${what}: ${name} is not byte for byte what the Linux build saved`);
  }
}

// The names in the zip, in its order, after checking every file's CRC and
// extracting them into `into`.
function unzip(zipPath, into) {
  fs.mkdirSync(into, { recursive: true });
  const script = "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n" +
    "z.extractall(sys.argv[2])\nprint(' '.join(z.namelist()))";
  return execFileSync("python3", ["-c", script, zipPath, into], { encoding: "utf8" }).trim().split(" ");
}

// The download path: the directory's files given to the file input.
async function checkFileInput(browser) {
  console.log("-- files from the file input: chooser, main menu, keys, mouse, printing, a save as a download");
  const downloads = path.join(downloadsDir, "file-input");
  const { page, laterRequests } = await openPage(browser, downloads);
  const input = await page.$("#files-input");
  await input.uploadFile(...demoNames.map((name) => path.join(demoDir, name)));
  await waitForText(page, "CHOOSE A SQUADRON TO LOAD:");
  await waitForHighlight(page, 11);
  await expectScreenLike(page, "the chooser", linuxChooserPath);
  await press(page, "Enter");
  await waitForMainMenu(page);
  await expectScreenLike(page, "the main menu", linuxMainMenuPath);

  console.log("-- the screen scaled to the window by whole pixels");
  for (const [width, height, expected] of [[1400, 900, 1280], [1024, 720, 640]]) {
    await page.setViewport({ width, height });
    await page.waitForFunction((w) => document.getElementById("screen").getBoundingClientRect().width === w,
      { timeout: TIMEOUT_MS }, expected).catch(() => {});
    const box = await (await page.$("#screen")).boundingBox();
    expectEqual(`the screen's size in a ${width}x${height} window`, `${expected}x${(expected * 400) / 640}`,
                `${box.width}x${box.height}`);
  }

  console.log("-- Alt keys, Ctrl-C and Ctrl-Z do nothing in the main menu");
  const before = await screenText(page);
  const pageAddress = page.url();
  for (const key of ["KeyE", "KeyQ", "KeyS", "Digit4", "Enter", "ArrowLeft", "F4"]) await pressWith(page, "Alt", key);
  await pressWith(page, "Control", "KeyC");
  await pressWith(page, "Control", "KeyZ");
  await press(page, "Tab"); // a key that does something: the ones before it are done with
  await waitForHighlight(page, 11);
  expectEqual("the page after Alt+Left", pageAddress, page.url());
  expectEqual("the highlighted items after the Alt keys and Tab", "11", (await highlightedMenuRows(page, 10, 14)).join(" "));
  await press(page, "Backspace");
  await waitForHighlight(page, 10);
  expectEqual("the main menu after the Alt keys", before, await screenText(page));
  if (!(await page.evaluate(() => window.vordalinPage.isRunning()))) fail("the program ended on an Alt key");

  console.log("-- a click moves the highlight, and so does the wheel");
  let point = await cellPoint(page, 25, 12);
  await page.mouse.click(point.x, point.y);
  await waitForHighlight(page, 12);
  expectEqual("the highlighted items after a click on CHANGE SQUADRONS", "12", (await highlightedMenuRows(page, 10, 14)).join(" "));
  await page.mouse.move(point.x, point.y);
  await page.mouse.wheel({ deltaY: 100 });
  await waitForHighlight(page, 13);
  expectEqual("the highlighted items after one step of the wheel", "13", (await highlightedMenuRows(page, 10, 14)).join(" "));
  point = await cellPoint(page, 25, 10);
  await page.mouse.click(point.x, point.y);
  await waitForHighlight(page, 10);

  console.log("-- the duty roster, printed: the Linux build's page");
  await printDutyRoster(page);
  const reportPath = path.join(downloads, "vordalin-report-1.txt");
  await waitForFile(reportPath);
  if (Buffer.compare(fs.readFileSync(reportPath), fs.readFileSync(linuxRosterPath)) !== 0)
    fail("the printed duty roster is not byte for byte the Linux build's page");

  console.log("-- a fatigue edit and a save: the download holds what the Linux build saved");
  await openRosterBrowser(page);
  if (await page.evaluate(() => window.vordalinPage.hasUnsavedEdits())) fail("unsaved edits before any edit");
  await editFatigue(page, "20");
  await page.waitForFunction(() => window.vordalinPage.hasUnsavedEdits(), { timeout: TIMEOUT_MS }).catch(() =>
    fail("the page was not told of the unsaved edit"));
  fs.mkdirSync(artefactDir, { recursive: true });
  await (await page.$("#screen")).screenshot({ path: path.join(artefactDir, "roster-browser.png") });
  await leaveRosterBrowser(page);
  await saveChanges(page);
  const zipPath = path.join(downloads, "vordalin-saved-1.zip");
  await waitForFile(zipPath);
  const saved = new Map(demoNames.map((name) => [name, fs.readFileSync(path.join(demoDir, name))]));
  const unzipped = path.join(downloads, "unzipped");
  const zipped = unzip(zipPath, unzipped);
  for (const name of zipped) saved.set(name, fs.readFileSync(path.join(unzipped, name)));
  expectEqual("the download's files in order, the backups first", "squad0.sqm.bak squad0.cmm.bak squad0.sqm",
              zipped.join(" "));
  expectSavedLikeLinux("the save's download", saved);
  await page.waitForFunction(() => !window.vordalinPage.hasUnsavedEdits(), { timeout: TIMEOUT_MS }).catch(() =>
    fail("the page still counts the edit as unsaved after the save"));
  await quitAnswering(page, "N");

  console.log("-- start again: the saved files; an unsaved edit makes closing the tab ask first");
  await page.click("#start-again");
  await chooseFirstSquadron(page);
  await openRosterBrowser(page);
  expectEqual("the FAT column after starting again", "20% ", await fatigueShown(page));
  await editFatigue(page, "30");
  await page.waitForFunction(() => window.vordalinPage.hasUnsavedEdits(), { timeout: TIMEOUT_MS });
  let asked = null;
  const dialogSeen = new Promise((resolve) => {
    page.once("dialog", async (dialog) => {
      asked = dialog.type();
      await dialog.dismiss();
      resolve();
    });
  });
  await page.close({ runBeforeUnload: true });
  await Promise.race([dialogSeen, new Promise((resolve) => setTimeout(resolve, TIMEOUT_MS))]);
  expectEqual("the question on closing the tab with an unsaved edit", "beforeunload", asked);
  expectNoRequests("the file input", laterRequests);
  await page.close();
}

// The in-place path: a directory handle of the origin-private file system,
// the interface the directory picker gives.
async function checkDirectoryHandle(browser) {
  console.log("-- a directory handle (origin-private file system), names in upper case: the save writes into it");
  const { page, laterRequests } = await openPage(browser, path.join(downloadsDir, "directory"));
  const files = fs.readdirSync(upperCaseDemoDir).map((name) => [name, [...fs.readFileSync(path.join(upperCaseDemoDir, name))]]);
  await page.evaluate(async (entries) => {
    const root = await navigator.storage.getDirectory();
    await root.removeEntry("squadrons", { recursive: true }).catch(() => {});
    const directory = await root.getDirectoryHandle("squadrons", { create: true });
    for (const [name, bytes] of entries) {
      const writer = await (await directory.getFileHandle(name, { create: true })).createWritable();
      await writer.write(new Uint8Array(bytes));
      await writer.close();
    }
    window.vordalinPage.startWithDirectory(directory);
  }, files);
  await chooseFirstSquadron(page);
  await openRosterBrowser(page);
  await editFatigue(page, "20");
  await leaveRosterBrowser(page);
  await saveChanges(page);
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Saved into the directory"),
    { timeout: TIMEOUT_MS }).catch(() => fail("the page never said that the save went into the directory"));
  await quitAnswering(page, "N");
  const written = await page.evaluate(async () => {
    const directory = await (await navigator.storage.getDirectory()).getDirectoryHandle("squadrons");
    const found = [];
    for await (const [name, entry] of directory.entries())
      if (entry.kind === "file") found.push([name, [...new Uint8Array(await (await entry.getFile()).arrayBuffer())]]);
    return found;
  });
  // The Linux build's squad0.sqm.bak is SQUAD0.SQM.BAK beside SQUAD0.SQM.
  expectSavedLikeLinux("the directory after the save", new Map(written.map(([name, bytes]) => [name, Buffer.from(bytes)])),
                       (name) => name.toUpperCase());
  const downloads = path.join(downloadsDir, "directory");
  expectEqual("downloads of the directory's save", 0, fs.readdirSync(downloads).length);

  console.log("-- a file another program changed meanwhile keeps that program's bytes; the save is a download");
  await page.click("#start-again");
  await chooseFirstSquadron(page);
  await openRosterBrowser(page);
  await editFatigue(page, "30");
  await leaveRosterBrowser(page);
  const otherProgramsByte = 0x5a;
  await page.evaluate(async (offset, byte) => {
    const directory = await (await navigator.storage.getDirectory()).getDirectoryHandle("squadrons");
    const file = await directory.getFileHandle("SQUAD0.SQM");
    const bytes = new Uint8Array(await (await file.getFile()).arrayBuffer());
    bytes[offset] = byte;
    const writer = await file.createWritable();
    await writer.write(bytes);
    await writer.close();
  }, OTHER_PROGRAMS_OFFSET, otherProgramsByte);
  await saveChanges(page);
  const zipPath = path.join(downloads, "vordalin-saved-1.zip");
  await waitForFile(zipPath);
  const status = await page.$eval("#status", (element) => element.textContent);
  if (!status.includes("SQUAD0.SQM was changed by another program")) fail(`the page did not say why: "${status}"`);
  const onDisk = await page.evaluate(async () => {
    const directory = await (await navigator.storage.getDirectory()).getDirectoryHandle("squadrons");
    const file = await directory.getFileHandle("SQUAD0.SQM");
    return [...new Uint8Array(await (await file.getFile()).arrayBuffer())];
  });
  expectEqual("the other program's byte in the directory", otherProgramsByte, onDisk[OTHER_PROGRAMS_OFFSET]);
  expectEqual("the fatigue in the directory, saved before", 20, onDisk[FATIGUE_OFFSET]);
  const unzipped = path.join(downloads, "unzipped");
  expectEqual("the download", "SQUAD0.SQM", unzip(zipPath, unzipped).join(" "));
  const offered = fs.readFileSync(path.join(unzipped, "SQUAD0.SQM"));
  expectEqual("the fatigue in the download", 30, offered[FATIGUE_OFFSET]);
  if (!(await page.evaluate(() => window.vordalinPage.isRunning()))) fail("the program ended");
  await quitAnswering(page, "N");
  expectNoRequests("the directory handle", laterRequests);
  await page.close();
}

(async () => {
  const root = typeof process.getuid === "function" && process.getuid() === 0;
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: root ? ["--no-sandbox"] : [],
    defaultViewport: { width: 1024, height: 720 },
  });
  try {
    await checkFileInput(browser);
    await checkDirectoryHandle(browser);
  } catch (error) {
    fail(error.message);
  } finally {
    await browser.close();
  }
  if (failures > 0) {
    console.error(`${failures} browser check(s) failed`);
    process.exit(1);
  }
  console.log("PASS (browser)");
})();
