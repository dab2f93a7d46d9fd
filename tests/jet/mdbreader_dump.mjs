// Prints what the independent reader mdb-reader sees in a Jet file, as
// JSON: the password, the user tables, and each table's columns and rows.
// Usage: node mdbreader_dump.mjs <file> <node_modules folder> [jet 3 code page]
// Given a code page such as windows-1254, Jet 3 text is read in it.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";
import path from "node:path";
import { jet3Recoder } from "./jet3text.mjs";

const [file, modules, jet3CodePage] = process.argv.slice(2);
const require = createRequire(path.join(modules, "noop.js"));
const entry = require.resolve("mdb-reader");
const { default: MDBReader } = await import(pathToFileURL(entry).href);

const bytes = readFileSync(file);
const isJet3 = bytes[0x14] === 0;
// mdb-reader reads Jet 3 as windows-1252 already.
const recode = isJet3 && jet3CodePage && jet3CodePage !== "windows-1252" ? jet3Recoder(jet3CodePage) : (value) => value;

// Text as text; a date as {date: milliseconds from 1970 on, read as if a
// day number before 1899-12-30 counted its time back from midnight}; bytes
// as {hex}; numbers, Yes/No, currency and decimals (as text) and GUIDs as
// mdb-reader gives them.
const cellOf = (value) =>
    value instanceof Date ? { date: value.getTime() } : Buffer.isBuffer(value) ? { hex: value.toString("hex") } : recode(value);

const reader = new MDBReader(bytes);
const tables = {};
for (const name of reader.getTableNames()) {
    const table = reader.getTable(name);
    tables[recode(name)] = {
        columns: table.getColumns().map((c) => ({ name: recode(c.name), type: c.type })),
        rows: table.getData().map((row) => table.getColumnNames().map((c) => cellOf(row[c]))),
    };
}
process.stdout.write(JSON.stringify({ password: recode(reader.getPassword()), tables }));
