// Probe a point: x and y typed in metres beside the table, read by the
// program as it reads the wire's texts, and below them where the probe
// landed when that reads otherwise.
import { $ } from './dom.js';
import { watch } from './state.js';

function showProbeNote(now, before) {
  if (now.probeNote !== before.probeNote) $('ProbeNote').textContent = now.probeNote;
}

// `probeTyped(x, y)` probes the point of the two texts.
export function initProbePointView({ probeTyped }) {
  watch(showProbeNote);
  $('ProbePoint').addEventListener('submit', (event) => {
    event.preventDefault();
    probeTyped($('ProbeX').value, $('ProbeY').value);
  });
}
