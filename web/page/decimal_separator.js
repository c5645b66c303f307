// The decimal separator of the browser's language: the program writes its
// numbers and reads typed ones with it, and a CSV file's fields are
// separated by what spreadsheets in that language expect beside it.
export function decimalSeparator() {
  try {
    const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
    return part ? part.value : '.';
  } catch {
    return '.';
  }
}
