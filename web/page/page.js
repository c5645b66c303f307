// The page: the window's controls, the canvas that shows the program's
// picture, and the user's actions turned into commands for the core worker.
// The page computes nothing itself; it shows what the workers answer.
//
// This module only wires the page's parts together: the state (state.js)
// and the views that show it (*_view.js), the commands they give
// (commands.js) and the lesson's requests (lesson_requests.js), then the
// program started.
import { initBodyView } from './body_view.js';
import { initPictureView } from './picture_view.js';
import { initReadoutsView } from './readouts_view.js';
import { initSpeechView } from './speech_view.js';
import { initProbePointView } from './probe_point_view.js';
import { initReadingsView, undoRemove } from './readings_view.js';
import { initStatusView } from './status_view.js';
import { initFigureFiles } from './figure_files.js';
import { initLinesView } from './lines_view.js';
import { initChartsView } from './charts_view.js';
import { initLessonNotesView } from './lesson_notes_view.js';
import { initLessonRequests } from './lesson_requests.js';
import { initDrawingAreaView } from './drawing_area_view.js';
import { initMenuView } from './menu_view.js';
import { initInputGuard } from './input_guard.js';
import { initTitleBarView } from './title_bar_view.js';
import { initViewport } from './viewport.js';
import { initEndedView } from './ended_view.js';
import {
  exitCommand, initCommands, plotCommand, probeCommand, repeatReadingCommand, startProgram, stopPlotCommand,
  typedProbeCommand,
} from './commands.js';

// A self-contained copy of the page makes its workers its own way.
export { setWorkerFactory } from './workers.js';

export function start() {
  initBodyView();
  initPictureView();
  initReadoutsView();
  initSpeechView();
  initProbePointView({ probeTyped: typedProbeCommand });
  initReadingsView();
  initStatusView({ undo: undoRemove });
  initFigureFiles();
  initLinesView();
  initChartsView();
  initLessonNotesView();
  initLessonRequests();
  initDrawingAreaView({ probe: probeCommand, repeat: repeatReadingCommand });
  initMenuView({ Refresh1: plotCommand, Exit1: exitCommand });
  initCommands();
  initEndedView();
  initInputGuard();
  initViewport();
  initTitleBarView({ stopPlot: stopPlotCommand });
  startProgram();
}

if (!globalThis.QUELVANE_DEFER_START) start();
