// The core compiled to WebAssembly, as the page sees it: one Session per page
// (web/binding/gravelune_web.cpp). Results come back as JSON texts.

export interface Session {
  inputCountPrompt(): string;
  inputCountJson(answer: string): string;
  newCircuit(inputs: number, name: string): void;
  openBytes(bytes: Uint8Array, name: string): string;
  saveBytes(): Uint8Array;
  saveError(): string;
  markSaved(name: string): void;
  boardJson(): string;
  takeErrorsJson(): string;
  chooseTool(tool: number, gateType: number): string;
  dropTool(): void;
  eraseMode(): void;
  hover(x: number, y: number): string;
  boardTakesPointer(x: number, y: number): boolean;
  press(x: number, y: number): string;
  release(x: number, y: number): string;
  clickImage(kind: number, index: number): string;
  undo(): string;
  redo(): string;
  commandStatesJson(): string;
  renameInput(input: number, name: string): string;
  renameOutput(output: number, name: string): string;
  outputName(output: number): string;
  setTitle(text: string): string;
  startTest(): string;
  flipSwitch(input: number): string;
  endTest(): void;
  testing(): boolean;
  exerciseJson(): string;
  refusedToolTip(ownTip: string, refusal: string): string;
  verify(): string;
  tableChoicesJson(): string;
  tableChecksJson(): string;
  tableJson(display: number, minimal: boolean, measure: (text: string) => number): string;
  tableCsvText(separator: string): string;
}

export interface BoardImage {
  kind: number; index: number; src: string; picture: number;
  left: number; top: number; width: number; height: number; back: boolean;
}
export interface BoardLabel { kind: number; index: number; text: string; left: number; top: number; colour: number; }
// Which commands the core offers now (core/editing/command_states.h), by key.
export interface CommandState { visible: boolean; enabled: boolean; checked: boolean; }
export type CommandStates = Record<string, CommandState> & { undoText: string; redoText: string };
export interface BoardState {
  name: string; title: string; modified: boolean; testing: boolean; boardPicture: string;
  tool: number; gateType: number; eraseMode: boolean; commands: CommandStates;
  prompt: string; outputCount: number; displayCount: number;
  inputs: { name: string; level: number; picture: string }[];
  images: BoardImage[];
  leads: [number, number, number, number, number, number][];
  labels: BoardLabel[];
  markers: [number, number, number, number, number][];
}
export interface Commands {
  action: string; refusal: string; undoEnabled: boolean; eraseEnabled: boolean; limit: string; errorTitle: string;
}
export interface Hover {
  pointer: string; valid?: boolean; preview?: boolean; x1?: number; y1?: number; x2?: number; y2?: number; probe?: number;
}
export interface EquationItem {
  kind: 'caption' | 'text' | 'operator' | 'bar'; line: number; x: number; y: number; x2: number;
  text: string; picture: number; light: boolean;
}
export interface TableData {
  display: number; headers: string[]; inputColumns: number; rows: string[];
  equations: { name: string; expression: string; light: boolean; segment: boolean }[];
  layout: { width: number; lastTop: number; items: EquationItem[] };
  warnings: string[];
}

// Image kinds (core/board/board_view.h, in that order).
export const ImageKind = {
  Porte: 0, Diode: 1, Co: 2, Afficheur: 3, Segment: 4, Decodeur: 5, Adition1: 6, Adition2: 7, Adition4: 8,
  Vcc: 9, Mas: 10, ChipsEt3: 11, ChipsOu3: 12, ChipsEt4: 13, ChipsOu4: 14, Rond: 15, Repere: 16, Legend: 17,
  LegAffich: 18, Oscillo: 19,
} as const;

// Tool codes (core/editing/tool_codes.h).
export const Tool = {
  None: 0, Gate: 1, Led: 2, WireStart: 3, WireEnd: 4, Display: 5, Decoder: 6, Adder2: 7, Adder4: 8, Vcc: 9,
  Ground: 10, ChipEt3: 11, ChipOu3: 12, ChipEt4: 13, ChipOu4: 14, Adder1: 50,
} as const;

export const kPalette: string[] = [
  '#000000', '#000080', '#008000', '#008080', '#800000', '#800080', '#808000', '#c0c0c0',
  '#808080', '#0000ff', '#00ff00', '#00ffff', '#ff0000', '#ff00ff', '#ffff00', '#ffffff',
];

interface Module { Session: new () => Session; }

export async function loadCore(): Promise<Session> {
  const url = new URL('gravelune.mjs', document.baseURI).href;
  const factory = (await import(/* @vite-ignore */ url)).default as (options?: object) => Promise<Module>;
  const module = await factory();
  return new module.Session();
}
