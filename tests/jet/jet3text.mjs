// mdb-reader reads Jet 3 text as code page 1252. jet3Recoder(codePage)
// returns a function that turns such a text back into its bytes and reads
// those in the database's code page (a TextDecoder label such as
// "windows-1254"); other values pass unchanged.
export function jet3Recoder(codePage) {
    // Code page 1252 is Latin-1 but for 0x80..0x9F. (Node's TextDecoder
    // takes "windows-1252" for Latin-1 throughout.)
    const high = "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ";
    const byteOf = new Map();
    for (let b = 0; b < 256; ++b)
        byteOf.set(b >= 0x80 && b < 0xa0 ? high[b - 0x80] : String.fromCharCode(b), b);
    const target = new TextDecoder(codePage);
    return (value) =>
        typeof value === "string"
            ? target.decode(Uint8Array.from([...value], (c) => byteOf.get(c) ?? 0x3f))
            : value;
}
