// Messages and questions of the page, in the manner of the desktop's message
// boxes: one at a time, in the order they come, each with its title.

export function el<K extends keyof HTMLElementTagNameMap>(tag: K, attrs: Record<string, string> = {},
  text?: string): HTMLElementTagNameMap[K] {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  return e;
}

const queue: (() => void)[] = [];
let showing = false;

function nextBox(): void {
  const show = queue.shift();
  showing = !!show;
  if (show) show();
}

// One box on the page's <dialog>. However it closes (one of its buttons,
// Escape, or the browser's own cancel), it ends in one place, the dialog's
// 'close' event: the answer given by a button, else `cancelled`, and the
// next box in the queue.
function box<T>(title: string, kind: string, cancelled: T,
  build: (body: HTMLElement, answer: (value: T) => void) => void): Promise<T> {
  return new Promise(resolve => {
    queue.push(() => {
      const dialog = document.getElementById('message') as HTMLDialogElement;
      dialog.className = kind;
      (dialog.querySelector('#message-title') as HTMLElement).textContent = title;
      const body = dialog.querySelector('#message-body') as HTMLElement;
      body.replaceChildren();
      let result = cancelled;
      dialog.addEventListener('close', () => {
        resolve(result);
        nextBox();
      }, { once: true });
      build(body, value => {
        result = value;
        dialog.close();
      });
      dialog.showModal();
    });
    if (!showing) nextBox();
  });
}

function textOf(text: string): HTMLElement {
  return el('p', { id: 'message-text' }, text.replace(/\r/g, '\n').replace(/^\n+/, ''));
}

// A message box: its text (line breaks kept) and an OK button.
export function message(text: string, title = 'GRAVELUNE', kind = 'error'): Promise<void> {
  return box<void>(title, kind, undefined, (body, answer) => {
    const ok = el('button', { id: 'message-ok', type: 'button' }, 'OK');
    ok.addEventListener('click', () => answer());
    const buttons = el('div', { class: 'buttons' });
    buttons.append(ok);
    body.append(textOf(text), buttons);
    setTimeout(() => ok.focus());
  });
}

// An input box: the answer, or null when cancelled. A field of one character
// takes the character typed in place of the one it holds, wherever the caret.
export function ask(text: string, title: string, initial: string, maxLength = 124): Promise<string | null> {
  return box<string | null>(title, 'question', null, (body, answer) => {
    const input = el('input', { id: 'message-input', type: 'text', autocomplete: 'off' });
    input.value = initial;
    if (maxLength === 1) {
      input.addEventListener('focus', () => input.select());
      input.addEventListener('click', () => input.select());
      input.addEventListener('input', e => {
        const typed = (e as InputEvent).data;
        if (input.value.length > 1 && typed) input.value = typed;
      });
    } else {
      input.maxLength = maxLength;
    }
    const form = el('form', { method: 'dialog' });
    const buttons = el('div', { class: 'buttons' });
    const ok = el('button', { id: 'message-ok', type: 'submit' }, 'OK');
    const cancel = el('button', { id: 'message-cancel', type: 'button' }, 'Annuler');
    buttons.append(ok, cancel);
    form.append(input, buttons);
    form.addEventListener('submit', e => { e.preventDefault(); answer(input.value); });
    cancel.addEventListener('click', () => answer(null));
    body.append(textOf(text), form);
    setTimeout(() => { input.focus(); input.select(); });
  });
}

export function isBoxOpen(): boolean { return showing; }

export function beep(): void {
  const board = document.getElementById('board-frame');
  if (!board) return;
  board.classList.remove('beep');
  void board.offsetWidth;
  board.classList.add('beep');
}

// A question with its buttons: the index of the button pressed; Escape gives
// the last one (Annuler, Non).
export function choose(text: string, title: string, buttons: string[], kind = 'warning'): Promise<number> {
  return box<number>(title, kind, buttons.length - 1, (body, answer) => {
    const row = el('div', { class: 'buttons' });
    buttons.forEach((label, k) => {
      const b = el('button', { type: 'button', id: k === 0 ? 'message-ok' : `message-button-${k}` }, label);
      b.addEventListener('click', () => answer(k));
      row.append(b);
    });
    body.append(el('p', { id: 'message-text' }, text), row);
    setTimeout(() => (row.firstElementChild as HTMLElement).focus());
  });
}
