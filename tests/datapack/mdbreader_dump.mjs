// Prints what the independent reader mdb-reader sees in a Jet file, as
// JSON: the password, the user tables, and each table's columns and rows.
// Usage: node mdbreader_dump.mjs <file> <node_modules folder>
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";
import path from "node:path";

const [file, modules] = process.argv.slice(2);
const require = createRequire(path.join(modules, "noop.js"));
const entry = require.resolve("mdb-reader");
const { default: MDBReader } = await import(pathToFileURL(entry).href);

const reader = new MDBReader(readFileSync(file));
const tables = {};
for (const name of reader.getTableNames()) {
    const table = reader.getTable(name);
    tables[name] = {
        columns: table.getColumns().map((c) => ({ name: c.name, type: c.type })),
        rows: table.getData().map((row) => table.getColumnNames().map((c) => row[c])),
    };
}
process.stdout.write(JSON.stringify({ password: reader.getPassword(), tables }));
