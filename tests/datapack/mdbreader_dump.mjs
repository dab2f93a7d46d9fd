// Prints what the independent reader mdb-reader sees in a Jet file, as
// JSON: the password, the user tables, and each table's columns and rows.
// Usage: node mdbreader_dump.mjs <file> <node_modules folder> [jet 3 code page]
// mdb-reader takes Jet 3 text for code page 1252. Given a code page such as
// windows-1254, each text is turned back into its bytes and read in that
// code page, as a reader set to the database's code page would.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";
import path from "node:path";

const [file, modules, jet3CodePage] = process.argv.slice(2);
const require = createRequire(path.join(modules, "noop.js"));
const entry = require.resolve("mdb-reader");
const { default: MDBReader } = await import(pathToFileURL(entry).href);

const bytes = readFileSync(file);
const isJet3 = bytes[0x14] === 0;
let recode = (value) => value;
if (isJet3 && jet3CodePage) {
    const cp1252 = new TextDecoder("windows-1252");
    const byteOf = new Map();
    for (let b = 0; b < 256; ++b)
        byteOf.set(cp1252.decode(Uint8Array.of(b)), b);
    const target = new TextDecoder(jet3CodePage);
    recode = (value) =>
        typeof value === "string"
            ? target.decode(Uint8Array.from([...value], (c) => byteOf.get(c) ?? 0x3f))
            : value;
}

const reader = new MDBReader(bytes);
const tables = {};
for (const name of reader.getTableNames()) {
    const table = reader.getTable(name);
    tables[recode(name)] = {
        columns: table.getColumns().map((c) => ({ name: recode(c.name), type: c.type })),
        rows: table.getData().map((row) => table.getColumnNames().map((c) => recode(row[c]))),
    };
}
process.stdout.write(JSON.stringify({ password: recode(reader.getPassword()), tables }));
