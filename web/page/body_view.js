// The state on the body, for the styles and the tests: data-state (the
// phase), data-slow (the busy pointer, style.css) and data-fullscreen.
import { watch } from './state.js';

function showOnBody(now, before) {
  const body = document.body;
  if (now.phase !== before.phase) body.dataset.state = now.phase;
  if (now.slow !== before.slow) body.toggleAttribute('data-slow', now.slow);
  if (now.fullScreen !== before.fullScreen) body.toggleAttribute('data-fullscreen', now.fullScreen);
}

export function initBodyView() {
  watch(showOnBody);
}
