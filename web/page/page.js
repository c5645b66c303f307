// The page: the window's controls, the canvas that shows the program's
// picture, and the user's actions turned into commands for the core worker.
// The page computes nothing itself; it shows what the workers answer.
//
// This module only wires the page's parts together: the state (state.js)
// and what shows it, the views with the commands they give (commands.js),
// then the program started.
import { initStateView } from './state_view.js';
import { initReadings } from './readings_tools.js';
import { initPictureTools } from './picture_tools.js';
import { initLines } from './lines_view.js';
import { initCharts } from './charts_view.js';
import { initDrawingArea } from './drawing_area.js';
import { initMenu } from './menu.js';
import { initInputGuard } from './input_guard.js';
import { initTitleBar } from './title_bar.js';
import { initViewport } from './viewport.js';
import { initEnded } from './ended.js';
import { exitCommand, initCommands, plotCommand, probeCommand, repeatReadingCommand, startProgram, stopPlotCommand } from './commands.js';

// A self-contained copy of the page makes its workers its own way.
export { setWorkerFactory } from './workers.js';

export function start() {
  initStateView();
  initReadings();
  initPictureTools();
  initLines();
  initCharts();
  initDrawingArea({ probe: probeCommand, repeat: repeatReadingCommand });
  initMenu({ Refresh1: plotCommand, Exit1: exitCommand });
  initCommands();
  initEnded();
  initInputGuard();
  initViewport();
  initTitleBar({ stopPlot: stopPlotCommand });
  startProgram();
}

if (!globalThis.QUELVANE_DEFER_START) start();
