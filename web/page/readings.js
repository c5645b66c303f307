// The readings table beside the window: one row for every successful probe,
// with the texts exactly as the program gave them, and the ways out of the
// page for them (clipboard, CSV). The page formats nothing here: every cell
// is a text the core produced.

export const COLUMNS = [
  'x (m)', 'y (m)', 'Ex (N/C)', 'Ey (N/C)', 'E (N/C)',
  'Distance to wire (m)', 'Exact E (N/C)', 'Length (m)', 'Density (1e-10 C/m)',
];

export class Readings {
  constructor(table, scroller) {
    this.body = table.tBodies[0];
    this.scroller = scroller;
    this.rows = [];
    const header = table.tHead.rows[0];
    for (const name of COLUMNS) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      header.append(th);
    }
  }

  add(cells) {
    this.rows.push(cells);
    const tr = this.body.insertRow();
    for (const cell of cells) tr.insertCell().textContent = cell;
    this.scroller.scrollTop = this.scroller.scrollHeight;
  }

  clear() {
    this.rows = [];
    this.body.replaceChildren();
  }

  // Tab-separated, a header line first: pastes into any spreadsheet.
  asTabSeparated() {
    return [COLUMNS, ...this.rows].map((r) => r.map((c) => c.replace(/[\t\r\n]/g, ' ')).join('\t')).join('\r\n') + '\r\n';
  }

  // CSV as spreadsheets read it in the user's language: where the decimal
  // separator is a comma the fields are separated by semicolons.
  asCsv(decimalSeparator) {
    const separator = decimalSeparator === ',' ? ';' : ',';
    const quote = (c) => (/["\r\n]/.test(c) || c.includes(separator) ? `"${c.replaceAll('"', '""')}"` : c);
    return [COLUMNS, ...this.rows].map((r) => r.map(quote).join(separator)).join('\r\n') + '\r\n';
  }
}

// Offers `blob` to the user as a file called `name`.
export function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
