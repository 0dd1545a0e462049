// Exercises on the web page, as in the desktop program: the statement in a
// pane beside the board (the "Énoncé" button hides and shows it again), the
// "Vérifier" button, and the tools the exercise does not allow greyed out
// with the reason as their tooltip and refused when chosen. What is allowed
// and what is said is the core's (core/exercise, through the binding); this
// file only shows it.

import { BoardState, Session } from './core';
import { beep, message } from './ui';

// What the core says of the circuit on the page (Session.exerciseJson).
interface ExerciseInfo {
  exercise: boolean;
  statement?: string;
  tools?: Record<string, string>;    // "tool:gateType" -> why it is refused, "" when allowed
  pickers?: Record<string, string>;  // "chips" | "links" -> the same for a picker button
}

// "Vérifier" as the core answers it (Session.verify).
interface VerifyAnswer { checks: string[]; message: string; good: boolean; title: string; errorTitle: string }

export interface ExerciseHooks {
  // The board's room changed (the pane shown or hidden): fit it again.
  layoutChanged(): void;
  // The status line, for a refused tool's reason.
  setStatus(text: string): void;
  // "Vérifier" puts the tool in hand down first, as the desktop's button does.
  dropTool(): void;
}

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;

let session: Session;
let hooks: ExerciseHooks;
let info: ExerciseInfo = { exercise: false };

export function initExercise(core: Session, h: ExerciseHooks): void {
  session = core;
  hooks = h;
  $('cmd-verify').addEventListener('click', () => void verify());
  $('cmd-statement').addEventListener('click', () => showPane($('statement-pane').hidden));
  $('statement-hide').addEventListener('click', () => {
    showPane(false);
    $('cmd-statement').focus();
  });
  // The board's room changes as the pane comes and goes, and as the toolbar
  // wraps round the exercise's buttons: the board is fitted again.
  new ResizeObserver(() => hooks.layoutChanged()).observe($('board-frame'));
  // A tool the exercise refuses is taken neither by a click nor by the
  // keyboard (Enter and Space on a button click it): the page beeps and the
  // status line says why, before the tool box's own handlers hear it.
  $('toolbox').addEventListener('click', e => {
    const button = (e.target as Element).closest?.('button');
    if (!button || button.getAttribute('aria-disabled') !== 'true') return;
    e.stopImmediatePropagation();
    e.preventDefault();
    beep();
    hooks.setStatus(button.dataset.refusal ?? '');
  }, true);
}

// After every change of the board: the commands, the statement and the tools
// as the circuit on the page needs them.
export function updateExercise(state: BoardState): void {
  info = JSON.parse(session.exerciseJson()) as ExerciseInfo;
  const verify = state.commands.verify;
  const statement = state.commands.statement;
  $('cmd-verify').hidden = !verify.visible;
  ($('cmd-verify') as HTMLButtonElement).disabled = !verify.enabled;
  $('cmd-statement').hidden = !statement.visible;
  ($('cmd-statement') as HTMLButtonElement).disabled = !statement.enabled;
  $('exercise-commands').hidden = !verify.visible && !statement.visible;
  const text = $('statement-text');
  if (!info.exercise) {
    if (!$('statement-pane').hidden) showPane(false);
    text.textContent = '';
  } else if (text.textContent !== info.statement) {
    text.textContent = info.statement ?? '';
  }
  for (const b of document.querySelectorAll<HTMLButtonElement>('#toolbox button[data-tool]'))
    offer(b, info.tools?.[`${b.dataset.tool}:${b.dataset.gate ?? 0}`] ?? '');
  offer($('tool-chips') as HTMLButtonElement, info.pickers?.chips ?? '');
  offer($('tool-links') as HTMLButtonElement, info.pickers?.links ?? '');
}

// A circuit was opened: an exercise shows its statement at once.
export function exerciseOpened(): void {
  showPane(info.exercise);
}

// Greys out a refused button, its tooltip giving its name and the reason,
// or offers it again with its own. It stays focusable, so that a screen
// reader reads why.
function offer(button: HTMLButtonElement, refusal: string): void {
  if (button.dataset.plainTitle === undefined) button.dataset.plainTitle = button.title;
  if (refusal) {
    button.setAttribute('aria-disabled', 'true');
    button.dataset.refusal = refusal;
    button.title = session.refusedToolTip(button.dataset.plainTitle ?? '', refusal);
  } else if (button.hasAttribute('aria-disabled')) {
    button.removeAttribute('aria-disabled');
    delete button.dataset.refusal;
    button.title = button.dataset.plainTitle;
  }
}

function showPane(shown: boolean): void {
  const pane = $('statement-pane');
  shown = shown && info.exercise;
  $('cmd-statement').setAttribute('aria-pressed', String(shown));
  if (pane.hidden === !shown) return;
  pane.hidden = !shown;
  document.body.classList.toggle('statement-shown', shown);
  hooks.layoutChanged();
}

async function verify(): Promise<void> {
  hooks.dropTool();
  const answer = JSON.parse(session.verify()) as VerifyAnswer;
  // The checks speak as before a test, then the "Vérifier" box.
  for (const m of answer.checks) void message(m, answer.errorTitle);
  if (answer.message) await message(answer.message, answer.title, answer.good ? 'information' : 'warning');
}
