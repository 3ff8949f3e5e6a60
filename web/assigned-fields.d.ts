// The fields that the page's classes take from their options in one
// Object.assign, which tsc does not follow: declared here for it, with the
// types of the options they come from.
import type { ArrayGrid } from './drawing/array-grid.js';
import type { ByteStrip } from './drawing/byte-strip.js';
import type { Marks } from './drawing/marks.js';
import type { CheckYourself } from './lesson/check-yourself.js';
import type { LessonState } from './lesson/lesson-state.js';
import type { LessonSync } from './lesson/lesson-sync.js';
import type { IsAnchor } from './lesson/address-format.js';
import type { Question } from './lesson/quiz-questions.js';
import type { Reading } from './lesson/quiz-answers.js';
import type { ReferenceRun } from './lesson/reference-run.js';
import type { ListingLine } from './base/listing-lines.js';
import type { ProgramPane, ProgramPaneOptions } from './run/program-pane.js';
import type { ProgramRun } from './run/program-run.js';
import type { ProgramTerminal } from './run/program-terminal.js';
import type { RunProgress } from './run/run-progress.js';

declare module './run/program-pane.js' {
  interface ProgramPane extends Readonly<ProgramPaneOptions> {}
}

declare module './run/pane-output.js' {
  interface PaneOutput {
    name: string;
    view: ProgramTerminal;
    transcript: Element;
    progress: RunProgress;
    strip: ByteStrip;
    grid: ArrayGrid;
  }
}

declare module './run/pane-status.js' {
  interface PaneStatus {
    name: string;
    moduleUrl: string;
    view: ProgramTerminal;
  }
}

declare module './lesson/check-yourself.js' {
  interface CheckYourself {
    lesson: LessonState;
    sync: LessonSync;
    reference: ReferenceRun;
    /** The questions' seed, once the lesson's state has been followed. */
    seed: number | null;
  }
}

declare module './lesson/lesson-state.js' {
  interface LessonState {
    programs: string[];
    place: Pick<Window, 'location' | 'history' | 'addEventListener' | 'removeEventListener'>;
    isAnchor: IsAnchor;
  }
}

declare module './lesson/lesson-sync.js' {
  interface LessonSync {
    lesson: LessonState;
    panes: Map<string, ProgramPane>;
    marks: Marks;
  }
}

declare module './lesson/quiz-form.js' {
  interface QuizForm {
    pane: ProgramPane;
    quiz: CheckYourself;
    pin: (value: number) => void;
    mayTakeFocus: () => boolean;
    verdict: HTMLElement;
    score: HTMLElement;
    asking: HTMLElement;
    label: HTMLLabelElement;
    input: HTMLInputElement;
    skip: HTMLButtonElement;
    hint: HTMLElement;
    /** The run the form follows, the lines it printed, and the question still to judge. */
    run: ProgramRun | null;
    printed: ListingLine[];
    pending: { question: Question; answer: Reading | null } | null;
    askedAt: number | null;
  }
}
