// The window's readouts after a probe, each reached by the quantity it
// shows (READOUTS, from the layout table), as the program's answer names
// them; beside a field readout, what the exact field is: a tooltip, and so
// the readout's description under its name. Beside the window, the exact
// potential at the point, and where E lies far from the exact value the
// program's sentence saying so, with the way to the chart that shows why.
import { READOUTS } from './window_layout.js';
import { $ } from './dom.js';
import { watch } from './state.js';

function showReadouts(now, before) {
  if (now.readouts === before.readouts && now.readoutNotes === before.readoutNotes) return;
  for (const { name, quantity } of READOUTS) {
    const label = $(name);
    if (now.readouts) label.textContent = now.readouts[quantity];
    const note = now.readoutNotes?.[quantity];
    if (note) label.title = note;
    else label.removeAttribute('title');
  }
}

// The potential as the program shows it ("V 5.198 V"), once a probe has
// found one; its line is hidden until then.
function showPotential(now, before) {
  if (now.potential === before.potential) return;
  $('Potential').textContent = now.potential ?? '';
  $('PotentialLine').hidden = now.potential === null;
}

function showAccuracy(now, before) {
  if (now.accuracy === before.accuracy) return;
  $('AccuracyText').textContent = now.accuracy;
  $('AccuracyNote').hidden = now.accuracy === '';
}

export function initReadoutsView() {
  watch(showReadouts);
  watch(showPotential);
  watch(showAccuracy);
}
