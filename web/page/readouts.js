// The window's readouts after a probe, each reached by the quantity it
// shows (READOUTS, from the layout table), as the program's answer names
// them; beside a field readout, what the exact field is: a tooltip, and so
// the readout's description under its name. Beside the window, the exact
// potential at the point. And the sentence a screen reader says.
import { READOUTS } from './window_layout.js';
import { $ } from './dom.js';

export function showReadouts(readouts, notes) {
  for (const { name, quantity } of READOUTS) {
    const label = $(name);
    label.textContent = readouts[quantity];
    const note = notes?.[quantity];
    if (note) label.title = note;
    else label.removeAttribute('title');
  }
}

// The potential as the program shows it ("V 5.198 V"), once a probe has
// found one; its line is hidden until then.
export function showPotential({ shown }) {
  $('Potential').textContent = shown;
  $('PotentialLine').hidden = false;
}

export function clearNotes() {
  for (const { name } of READOUTS) $(name).removeAttribute('title');
}

// Beside the readouts where the integrated E lies far from the exact one:
// the program's sentence, with the way to the chart that shows why.
export function showAccuracy(sentence) {
  $('AccuracyText').textContent = sentence;
  $('AccuracyNote').hidden = sentence === '';
}

// Beside the window after a Plot: what the picture alone does not say.
export function showPlotNotes(sentences) {
  $('PlotNote').textContent = sentences;
  $('PlotNote').hidden = sentences === '';
}

// A live region speaks only when its text changes: the same sentence again
// (the same point probed twice) gets a no-break space added or dropped.
export function announce(sentence) {
  const region = $('ProbeSpoken');
  region.textContent = region.textContent === sentence ? `${sentence}\u00a0` : sentence;
}
