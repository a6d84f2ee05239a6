#!/usr/bin/env node
// Opens HTML reports in headless Chromium, one browser for all of them, and checks what a
// station operator would see on the screen:
//   - the page is read as Windows-1251: it is served over HTTP as "text/html; charset=windows-1251"
//     (a Russian Windows's browser reads a page that names no charset so; Chromium's own guess
//     from the bytes is not always that), and a charset the page names itself must be that one;
//   - no template directive is visible: the rendered text holds neither "<#" nor "&lt;#", except
//     inside a text the page is known to show from its station's data (--shows);
//   - no script error: no exception, no console error, no error in the browser's log;
//   - every table row spans as many columns as the table's first row: the row's cells, each
//     counted by its colspan, plus the columns that cells of the rows above (in the same
//     thead/tbody/tfoot) still cover by their rowspan. A row of one cell whose colspan reaches
//     past the end is a band across the table (a template that does not know how many columns
//     its table gets writes colspan=100) and counts as wide as the first row.
// The browser is driven through the DevTools protocol over the pipe Chromium opens on
// descriptors 3 and 4 (--remote-debugging-pipe): Node alone, no package.
//
//   check-pages.js [--shows PAGE TEXT]... [--screenshot OUT.png] [--expect-faults] PAGE.html...
// --shows: the page whose path ends with PAGE must show TEXT, a text of its station's data that
// looks like a directive (a customer named "&lt;#CurDateTime&gt;"); only there is it not one.
// --screenshot saves the whole of the first page as a PNG, laid out 1000 CSS pixels wide.
// --expect-faults checks the checks: a page passes when it has exactly the problems its comments
// "<!-- expect: TEXT -->" name, each TEXT found in one problem (none for a page without one).
// Exit status: 0 when every page passes, 1 when one does not, 2 on a usage or browser failure,
// 77 when no Chromium is installed (CTest counts that as skipped). $DZ_CHROMIUM names the
// browser; otherwise chromium, chromium-browser, google-chrome are looked for on the PATH.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const url = require('url');

const kPageTimeoutMs = 30000;
const kSkipped = 77;
const kScreenshotWidth = 1000;

function findChromium() {
  if (process.env.DZ_CHROMIUM) return process.env.DZ_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
      const candidate = path.join(dir || '.', name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  return null;
}

// Runs in the page; returns what the operator would see that is wrong.
function inspectPage(shownTexts) {
  const problems = [];
  for (const meta of document.querySelectorAll('meta[charset], meta[http-equiv="Content-Type" i]')) {
    const declared = meta.getAttribute('charset') ?? (/charset=([^;\s]+)/i.exec(meta.content) || [])[1];
    if ((declared || '').toLowerCase() !== 'windows-1251') problems.push(`declares charset ${declared}, not windows-1251`);
  }
  const text = document.body ? document.body.innerText : '';
  const shown = [];  // [begin, end) of each text of the station's data
  for (const data of shownTexts) {
    const before = shown.length;
    for (let at = text.indexOf(data); at >= 0; at = text.indexOf(data, at + 1)) {
      shown.push([at, at + data.length]);
    }
    if (shown.length === before) {
      problems.push(`the text ${JSON.stringify(data)} of the station's data is not shown`);
    }
  }
  for (const directive of ['<#', '&lt;#']) {
    for (let at = text.indexOf(directive); at >= 0; at = text.indexOf(directive, at + 1)) {
      if (shown.some(([begin, end]) => begin <= at && at + directive.length <= end)) continue;
      const context = text.slice(Math.max(0, at - 30), at + 40).replace(/\s+/g, ' ');
      problems.push(`directive text "${directive}" visible: ...${context}...`);
    }
  }
  const describe = (row) => JSON.stringify(row.innerText.replace(/\s+/g, ' ').trim().slice(0, 60));
  document.querySelectorAll('table').forEach((table, tableIndex) => {
    const rows = Array.from(table.rows);
    if (rows.length === 0) return;
    let section = null;
    let covered = [];  // for each column a rowspan from above covers: how many more rows
    let expected = null;
    rows.forEach((row, rowIndex) => {
      if (row.parentNode !== section) {
        section = row.parentNode;
        covered = [];
      }
      const rowsLeft = section.rows.length - row.sectionRowIndex;
      let width = covered.length;
      const next = covered.map((count) => count - 1);
      const band = row.cells.length === 1 && expected !== null && width + row.cells[0].colSpan >= expected;
      for (const cell of row.cells) {
        const columns = band ? expected - width : cell.colSpan;
        const rowsDown = cell.rowSpan === 0 ? rowsLeft : Math.min(cell.rowSpan, rowsLeft);
        width += columns;
        for (let i = 0; i < columns; ++i) next.push(rowsDown - 1);
      }
      covered = next.filter((count) => count > 0);
      if (expected === null) {
        expected = width;
      } else if (width !== expected) {
        problems.push(`table ${tableIndex + 1} (first row ${describe(rows[0])}): row ${rowIndex + 1} ` +
                      `${describe(row)} spans ${width} columns, the first row ${expected}`);
      }
    });
  });
  return problems;
}

// The DevTools protocol over Chromium's pipe: NUL-terminated JSON messages.
class Browser {
  constructor(executable, profile) {
    this.process = childProcess.spawn(executable, [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run',
      '--no-default-browser-check', '--disable-extensions', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--mute-audio', '--hide-scrollbars',
      '--remote-debugging-pipe', `--user-data-dir=${profile}`, 'about:blank',
    ], {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    this.stderr = '';
    this.process.stderr.on('data', (chunk) => { this.stderr += chunk; });
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.exited = new Promise((resolve) => this.process.on('exit', (code, signal) => {
      const error = new Error(`the browser quit (${signal || `exit status ${code}`})`);
      for (const {reject} of this.pending.values()) reject(error);
      this.pending.clear();
      resolve();
    }));
    this.process.on('error', (error) => {
      for (const {reject} of this.pending.values()) reject(error);
      this.pending.clear();
    });
    this.process.stdio[3].on('error', () => {});  // a browser that quits is reported on its exit
    let buffer = Buffer.alloc(0);
    this.process.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end = buffer.indexOf(0); end >= 0; end = buffer.indexOf(0)) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        this.dispatch(message);
      }
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const call = this.pending.get(message.id);
      if (!call) return;
      this.pending.delete(message.id);
      if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
      else call.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.process.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) { this.listeners.push(listener); }

  async close() {
    try {
      await withTimeout(this.send('Browser.close'), 5000, 'closing the browser');
    } catch {
      this.process.kill('SIGKILL');
    }
    await this.exited;
  }
}

// Serves the files under the pages' directories on 127.0.0.1, an HTML page as Windows-1251 text.
async function startServer(files) {
  const roots = [...new Set(files.map((file) => path.dirname(file) + path.sep))];
  const types = {'.html': 'text/html; charset=windows-1251', '.htm': 'text/html; charset=windows-1251',
                 '.css': 'text/css', '.js': 'text/javascript', '.png': 'image/png', '.gif': 'image/gif',
                 '.jpg': 'image/jpeg'};
  const server = http.createServer((request, response) => {
    let file = null;
    try {
      file = url.fileURLToPath(`file://${new URL(request.url, 'http://host').pathname}`);
    } catch {}
    const served = file && roots.some((root) => file.startsWith(root));
    if (!served || !fs.statSync(file, {throwIfNoEntry: false})?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file).toLowerCase()] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve, reject) => server.once('error', reject).listen(0, '127.0.0.1', resolve));
  return {
    address: (file) => `http://127.0.0.1:${server.address().port}${url.pathToFileURL(file).pathname}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer in ${ms} ms`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

async function openPage(browser) {
  const {targetId} = await browser.send('Target.createTarget', {url: 'about:blank'});
  const {sessionId} = await browser.send('Target.attachToTarget', {targetId, flatten: true});
  const page = {sessionId, errors: [], loaded: null};
  browser.on((message) => {
    if (message.sessionId !== sessionId) return;
    const params = message.params || {};
    if (message.method === 'Runtime.exceptionThrown') {
      const details = params.exceptionDetails;
      page.errors.push(`script error: ${(details.exception && details.exception.description) || details.text}`);
    } else if (message.method === 'Runtime.consoleAPICalled' && params.type === 'error') {
      page.errors.push(`console error: ${params.args.map((arg) => arg.value ?? arg.description).join(' ')}`);
    } else if (message.method === 'Log.entryAdded' && params.entry.level === 'error' &&
               !(params.entry.url || '').endsWith('/favicon.ico')) {  // asked by the browser, not the page
      page.errors.push(`browser error: ${params.entry.text}${params.entry.url ? ` (${params.entry.url})` : ''}`);
    } else if (message.method === 'Page.loadEventFired' && page.loaded) {
      page.loaded();
    }
  });
  for (const domain of ['Page', 'Runtime', 'Log']) await browser.send(`${domain}.enable`, {}, sessionId);
  return page;
}

async function checkPage(browser, page, address, shownTexts) {
  page.errors = [];
  const loaded = new Promise((resolve) => { page.loaded = resolve; });
  const navigation = await browser.send('Page.navigate', {url: address}, page.sessionId);
  if (navigation.errorText) return [`not loaded: ${navigation.errorText}`];
  await withTimeout(loaded, kPageTimeoutMs, `loading ${address}`);
  const {result, exceptionDetails} = await browser.send('Runtime.evaluate', {
    expression: `(${inspectPage.toString()})(${JSON.stringify(shownTexts)})`, returnByValue: true,
  }, page.sessionId);
  if (exceptionDetails) throw new Error(`the check failed in ${address}: ${exceptionDetails.text}`);
  return page.errors.concat(result.value);
}

async function screenshot(browser, page, address, out) {
  await browser.send('Emulation.setDeviceMetricsOverride',
                     {width: kScreenshotWidth, height: 800, deviceScaleFactor: 1, mobile: false}, page.sessionId);
  const loaded = new Promise((resolve) => { page.loaded = resolve; });
  await browser.send('Page.navigate', {url: address}, page.sessionId);
  await withTimeout(loaded, kPageTimeoutMs, `loading ${address}`);
  const {result} = await browser.send('Runtime.evaluate', {
    expression: '[document.documentElement.scrollWidth, document.documentElement.scrollHeight]', returnByValue: true,
  }, page.sessionId);
  const [width, height] = result.value;
  const {data} = await browser.send('Page.captureScreenshot', {
    format: 'png', captureBeyondViewport: true, clip: {x: 0, y: 0, width, height, scale: 1},
  }, page.sessionId);
  fs.writeFileSync(out, Buffer.from(data, 'base64'));
}

async function main(argv) {
  let screenshotFile = null;
  let expectFaults = false;
  const files = [];
  const shows = [];  // [page suffix, text]
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--screenshot' && i + 1 < argv.length) screenshotFile = argv[++i];
    else if (argv[i] === '--shows' && i + 2 < argv.length) shows.push([argv[++i], argv[++i]]);
    else if (argv[i] === '--expect-faults') expectFaults = true;
    else if (argv[i].startsWith('-')) throw new UsageError(`unknown option ${argv[i]}`);
    else files.push(path.resolve(argv[i]));
  }
  if (files.length === 0) {
    throw new UsageError(
        'usage: check-pages.js [--shows PAGE TEXT]... [--screenshot OUT.png] [--expect-faults] PAGE.html...');
  }
  for (const file of files) {
    if (!fs.statSync(file, {throwIfNoEntry: false})?.isFile()) throw new UsageError(`no such page: ${file}`);
  }
  const shownTexts = (file) => shows.filter(([suffix]) => file.endsWith(suffix)).map(([, text]) => text);
  for (const [suffix] of shows) {
    if (!files.some((file) => file.endsWith(suffix))) throw new UsageError(`--shows names no page: ${suffix}`);
  }

  const executable = findChromium();
  if (!executable) {
    console.log('SKIPPED: no Chromium found (chromium, chromium-browser, google-chrome or $DZ_CHROMIUM); ' +
                'scripts/setup installs Debian\'s chromium');
    return kSkipped;
  }

  // A profile of its own for each run: runs in parallel must not share one.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dz-chromium-'));
  const server = await startServer(files);
  const browser = new Browser(executable, profile);
  let failed = 0;
  try {
    const page = await withTimeout(openPage(browser), kPageTimeoutMs, 'starting the browser');
    for (const file of files) {
      let problems = await checkPage(browser, page, server.address(file), shownTexts(file));
      if (expectFaults) problems = unexpected(problems, fs.readFileSync(file, 'latin1'));
      if (problems.length) {
        ++failed;
        console.log(`FAIL ${file}`);
        for (const problem of problems) console.log(`  ${problem}`);
      } else {
        console.log(`ok   ${file}`);
      }
    }
    if (screenshotFile) {
      await screenshot(browser, page, server.address(files[0]), screenshotFile);
      console.log(`screenshot of ${files[0]} in ${screenshotFile}`);
    }
  } catch (error) {
    error.message += `\nThe browser's error output:\n${browser.stderr}`;
    throw error;
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(`${files.length - failed} of ${files.length} pages pass`);
  return failed ? 1 : 0;
}

// The problems found that the page's "expect" comments do not name, and the named ones not found.
function unexpected(problems, html) {
  const left = [...problems];
  const missing = [];
  for (const [, text] of html.matchAll(/<!-- expect: (.*?) -->/g)) {
    const found = left.findIndex((problem) => problem.includes(text));
    if (found >= 0) left.splice(found, 1);
    else missing.push(`expected, not found: ${text}`);
  }
  return missing.concat(left.map((problem) => `not expected: ${problem}`));
}

class UsageError extends Error {}

main(process.argv.slice(2)).then((status) => { process.exitCode = status; }, (error) => {
  console.error(error instanceof UsageError ? error.message : `check-pages.js: ${error.stack || error}`);
  process.exitCode = 2;
});
