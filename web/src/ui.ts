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

function box(title: string, build: (body: HTMLElement, close: () => void) => void, kind: string): void {
  queue.push(() => {
    const dialog = document.getElementById('message') as HTMLDialogElement;
    dialog.className = kind;
    (dialog.querySelector('#message-title') as HTMLElement).textContent = title;
    const body = dialog.querySelector('#message-body') as HTMLElement;
    body.replaceChildren();
    const close = () => {
      dialog.close();
      nextBox();
    };
    build(body, close);
    dialog.showModal();
  });
  if (!showing) nextBox();
}

// A message box: its text (line breaks kept) and an OK button.
export function message(text: string, title = 'GRAVELUNE', kind = 'error'): Promise<void> {
  return new Promise(resolve => {
    box(title, (body, close) => {
      body.append(el('p', { id: 'message-text' }, text.replace(/\r/g, '\n').replace(/^\n+/, '')));
      const ok = el('button', { id: 'message-ok', type: 'button' }, 'OK');
      ok.addEventListener('click', () => { close(); resolve(); });
      body.append(el('div', { class: 'buttons' }));
      body.lastElementChild!.append(ok);
      setTimeout(() => ok.focus());
    }, kind);
  });
}

// An input box: the answer, or null when cancelled.
export function ask(text: string, title: string, initial: string, maxLength = 124): Promise<string | null> {
  return new Promise(resolve => {
    box(title, (body, close) => {
      body.append(el('p', { id: 'message-text' }, text.replace(/\r/g, '\n').replace(/^\n+/, '')));
      const input = el('input', { id: 'message-input', type: 'text', maxlength: String(maxLength) });
      input.value = initial;
      const form = el('form', { method: 'dialog' });
      const buttons = el('div', { class: 'buttons' });
      const ok = el('button', { id: 'message-ok', type: 'submit' }, 'OK');
      const cancel = el('button', { id: 'message-cancel', type: 'button' }, 'Annuler');
      buttons.append(ok, cancel);
      form.append(input, buttons);
      form.addEventListener('submit', e => { e.preventDefault(); close(); resolve(input.value); });
      cancel.addEventListener('click', () => { close(); resolve(null); });
      body.append(form);
      setTimeout(() => { input.focus(); input.select(); });
    }, 'question');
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

// A question with its buttons; the index of the button pressed.
export function choose(text: string, title: string, buttons: string[], kind = 'warning'): Promise<number> {
  return new Promise(resolve => {
    box(title, (body, close) => {
      body.append(el('p', { id: 'message-text' }, text));
      const row = el('div', { class: 'buttons' });
      buttons.forEach((label, k) => {
        const b = el('button', { type: 'button', id: k === 0 ? 'message-ok' : `message-button-${k}` }, label);
        b.addEventListener('click', () => { close(); resolve(k); });
        row.append(b);
      });
      body.append(row);
      setTimeout(() => (row.firstElementChild as HTMLElement).focus());
    }, kind);
  });
}
