#!/usr/bin/env python3
"""Writes the help pages of the board's elements (topic_<context>.html) from
the tables below: what the element is, how to place it, its pins with their
names and, for gates and packaged parts, the truth table.

Run it again after changing a table: python3 generate_help.py
"""
import itertools
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

STYLE = ("<style>body{font-family:'DejaVu Sans';} table{border-collapse:collapse;} "
         "td,th{border:1px solid #888;padding:2px 8px;text-align:center;} th{background:#e8e4d8;} "
         "td.l{text-align:left;}</style>")


def page(title, body):
    return (f'<html><head><meta charset="utf-8"><title>{title}</title>{STYLE}</head><body>\n'
            f'<h2>{title}</h2>\n{body}\n<p><a href="index.html">Sommaire</a></p>\n</body></html>\n')


def picture(name, width_twips, height_twips, scale=2):
    # Board pictures are drawn in twips: 15 twips to a pixel at 100 %.
    w = round(width_twips * scale / 15)
    h = round(height_twips * scale / 15)
    return f'<p><img src="qrc:/images/{name}.svg" width="{w}" height="{h}"></p>'


def table(headers, rows):
    head = "".join(f"<th>{h}</th>" for h in headers)
    body = "".join("<tr>" + "".join(f"<td>{c}</td>" if i else f'<td class="l">{c}</td>'
                                    for i, c in enumerate(r)) + "</tr>\n" for r in rows)
    return f"<table>\n<tr>{head}</tr>\n{body}</table>"


def bits_table(inputs, outputs, fn):
    rows = []
    for values in itertools.product((0, 1), repeat=len(inputs)):
        rows.append([*values, *fn(*values)])
    head = "".join(f"<th>{h}</th>" for h in inputs + outputs)
    body = "".join("<tr>" + "".join(f"<td>{c}</td>" for c in r) + "</tr>\n" for r in rows)
    return f"<table>\n<tr>{head}</tr>\n{body}</table>"


def pins(rows):
    return "<h3>Les broches</h3>\n" + table(["Broche", "Place", "Rôle"], rows)


PLACING = ("<p>Au-dessus d'un trou qui convient, le pointeur est une croix verte ; au-dessus d'un trou "
           "refusé, un cercle rouge barré. Un élément mal placé se retire avec le bouton « Effacer » de la "
           "boîte à outils, ou s'enlève aussitôt avec « Annuler » (Ctrl+Z).</p>")

# ---------------------------------------------------------------- gates

GATES = [
    # context, name, tool box button, picture, width, rule, expression, function
    (3, "OUI", "Porte OUI", 7, 390,
     "recopie son entrée : la sortie vaut ce que vaut l'entrée. Elle sert à isoler ou à répéter un signal.",
     "S = E", lambda e: (e,)),
    (4, "NON", "Porte NON", 8, 420,
     "inverse son entrée : la sortie vaut 1 quand l'entrée vaut 0, et 0 quand l'entrée vaut 1. "
     "On l'appelle aussi inverseur.",
     "S = E avec une barre au-dessus (« non E »)", lambda e: (1 - e,)),
    (5, "ET", "Porte ET", 1, 390,
     "donne 1 seulement quand ses deux entrées valent 1. Il suffit qu'une entrée vaille 0 pour que la "
     "sortie vaille 0.",
     "S = E1 . E2 (le point se lit « et »)", lambda a, b: (a & b,)),
    (6, "ET-NON", "Porte ET-NON", 2, 420,
     "est une porte ET suivie d'un inverseur : la sortie vaut 0 seulement quand les deux entrées valent 1.",
     "S = E1 . E2 avec une barre sur le tout", lambda a, b: (1 - (a & b),)),
    (7, "OU", "Porte OU", 3, 390,
     "donne 1 dès qu'au moins une de ses entrées vaut 1. La sortie vaut 0 seulement quand les deux entrées "
     "valent 0.",
     "S = E1 + E2 (le plus se lit « ou »)", lambda a, b: (a | b,)),
    (8, "OU-NON", "Porte OU-NON", 4, 420,
     "est une porte OU suivie d'un inverseur : la sortie vaut 1 seulement quand les deux entrées valent 0.",
     "S = E1 + E2 avec une barre sur le tout", lambda a, b: (1 - (a | b),)),
    (9, "OU EXCLUSIF", "Porte OU EXCLUSIF", 5, 390,
     "donne 1 quand ses deux entrées sont différentes, et 0 quand elles sont égales.",
     "S = E1 ⊕ E2 (un plus entouré d'un cercle)", lambda a, b: (a ^ b,)),
    (10, "OU-NON EXCLUSIF", "Porte OU-NON EXCLUSIF", 6, 420,
     "donne 1 quand ses deux entrées sont égales, et 0 quand elles sont différentes. C'est un "
     "comparateur d'égalité.",
     "S = E1 ⊙ E2 (un point entouré d'un cercle)", lambda a, b: (1 - (a ^ b),)),
]


def gate_page(ctx, name, button, pic, width, rule, expression, fn):
    one = ctx in (3, 4)
    body = [f"<p>La porte {name} {rule}</p>",
            picture(f"imalist_{pic:02d}", width, 600),
            "<h3>Utilisation</h3>",
            f"<p>Cliquez sur le bouton « {button} » de la boîte à outils, puis sur le trou de la plaque où "
            f"doit aller {'son entrée' if one else 'son entrée du haut'}. La porte se pose à droite de ce trou ; "
            "sa sortie arrive trois trous plus à droite"
            f"{'' if one else ', à mi-hauteur entre les deux entrées'}.</p>",
            PLACING]
    if one:
        body.append(pins([["E", "à gauche (le trou cliqué)", "entrée"],
                          ["S", "à droite, trois trous plus loin, sur la même rangée", "sortie"]]))
        body.append("<h3>Table de vérité</h3>" + bits_table(["E"], ["S"], fn))
    else:
        body.append(pins([["E1", "à gauche, en haut (le trou cliqué)", "première entrée"],
                          ["E2", "à gauche, deux trous plus bas", "deuxième entrée"],
                          ["S", "à droite, trois trous plus loin, une rangée sous E1", "sortie"]]))
        body.append("<h3>Table de vérité</h3>" + bits_table(["E1", "E2"], ["S"], fn))
    body.append(f"<p>Dans les équations de la table de vérité : {expression}.</p>")
    body.append("<p>Reliez chaque entrée avec un fil (bouton « Connexion ») à un interrupteur, à Vcc ou à la "
                "sortie d'une autre porte, puis reliez la sortie à une diode, à un afficheur ou à une autre "
                "porte. Une entrée laissée sans fil compte pour 0.</p>")
    return page(f"La porte {name}", "\n".join(body))


# ---------------------------------------------------------------- chips

def chip_page(ctx, title, button, pic, w, h, gates, width, is_and):
    per = width
    rows = []
    for g in range(gates):
        for k in range(per):
            rows.append([f"E{g * per + k + 1}", f"à gauche, {ordinal(g * per + k + 1)} trou en partant du haut",
                         f"entrée {k + 1} de la porte {g + 1}"])
    out_rows = [1, 4, 7] if gates == 3 else [2, 5]
    for g in range(gates):
        rows.append([f"S{g + 1}", f"à droite, {ordinal(out_rows[g] + 1)} trou en partant du haut",
                     f"sortie de la porte {g + 1}"])
    word = "ET" if is_and else "OU"
    names = [f"E{k + 1}" for k in range(per)]
    fn = (lambda *v: (int(all(v)),)) if is_and else (lambda *v: (int(any(v)),))
    rule = ("donne 1 seulement quand toutes ses entrées valent 1" if is_and
            else "donne 1 dès qu'au moins une de ses entrées vaut 1")
    body = [f"<p>Ce circuit intégré réunit dans un seul boîtier {gates_word(gates)} portes {word} à {per} entrées. "
            f"Chaque porte {rule}. Les portes du boîtier sont indépendantes : on peut n'en utiliser qu'une.</p>",
            picture(f"imalist_{pic}", w, h, 1.5),
            "<h3>Utilisation</h3>",
            "<p>Cliquez sur le bouton « Circuits intégrés » de la boîte à outils, puis sur "
            f"« {button} » dans le petit menu qui s'ouvre au-dessus de la plaque, et enfin sur le trou où doit "
            f"aller la broche du haut à gauche (E1). Le boîtier occupe {8 if gates == 3 else 7} colonnes et "
            f"{9 if gates == 3 else 8} rangées de trous.</p>", PLACING,
            pins(rows),
            f"<h3>Table de vérité</h3><p>Pour la porte 1 (les autres portes du boîtier font de même "
            f"avec leurs propres entrées) :</p>" + bits_table(names, ["S1"], fn),
            "<p>Une entrée laissée sans fil compte pour 0 : pour une porte ET, reliez les entrées inutiles à Vcc.</p>"]
    return page(title, "\n".join(body))


def ordinal(n):
    return "1er" if n == 1 else f"{n}e"


def gates_word(n):
    return {2: "deux", 3: "trois"}[n]


# ---------------------------------------------------------------- adders and decoder

SEGMENTS = [
    "1111110", "0110000", "1101101", "1111001", "0110011", "1011011", "0011111", "1110000",
    "1111111", "1110011", "0001101", "0011001", "0100011", "1001011", "0001111", "0000000",
]


def adder1_page():
    body = ["<p>L'additionneur 1 bit additionne trois bits (0 ou 1) et donne le résultat en binaire sur deux "
            "sorties : le bit de somme (poids 1) et le bit de retenue (poids 2). Avec deux entrées seulement "
            "(la troisième reliée à rien ou à la masse), c'est un demi-additionneur.</p>",
            picture("imalist_31", 440, 600),
            "<h3>Utilisation</h3>",
            "<p>Cliquez sur « Circuits intégrés » dans la boîte à outils, puis sur « Aditionneur 1 bit », "
            "et enfin sur le trou de l'entrée du haut. Il occupe 4 colonnes et 3 rangées.</p>", PLACING,
            pins([["E1", "à gauche, en haut (le trou cliqué)", "premier bit"],
                  ["E2", "à gauche, au milieu", "deuxième bit"],
                  ["E3", "à gauche, en bas", "troisième bit (la retenue d'un étage précédent)"],
                  ["S", "à droite, en haut", "somme (bit de poids 1)"],
                  ["R", "à droite, en bas", "retenue (bit de poids 2)"]]),
            "<h3>Table de vérité</h3>",
            bits_table(["E1", "E2", "E3"], ["R", "S"], lambda a, b, c: ((a + b + c) // 2, (a + b + c) % 2)),
            "<p>Lisez R S comme un nombre binaire : c'est le nombre d'entrées qui valent 1.</p>"]
    return page("L'additionneur 1 bit", "\n".join(body))


def adder2_page():
    rows = []
    for a1, a0, b1, b0, ci in itertools.product((0, 1), repeat=5):
        a, b = 2 * a1 + a0, 2 * b1 + b0
        s = a + b + ci
        rows.append([a1, a0, b1, b0, ci, (s >> 2) & 1, (s >> 1) & 1, s & 1, f"{a} + {b} + {ci} = {s}"])
    head = "".join(f"<th>{h}</th>" for h in ["A1", "A0", "B1", "B0", "Re", "S2", "S1", "S0", "En décimal"])
    tt = "<table>\n<tr>" + head + "</tr>\n" + "".join(
        "<tr>" + "".join(f"<td>{c}</td>" for c in r) + "</tr>\n" for r in rows) + "</table>"
    body = ["<p>L'additionneur complet 2 bits additionne deux nombres de deux bits, A (A1 A0) et B (B1 B0), "
            "et une retenue d'entrée Re. Le résultat, de 0 à 7, sort en binaire sur trois bits S2 S1 S0 ; "
            "S2 est la retenue de sortie, à relier à l'entrée Re d'un autre additionneur pour additionner des "
            "nombres plus longs.</p>",
            picture("imalist_21", 780, 1060, 1.5),
            "<h3>Utilisation</h3>",
            "<p>Cliquez sur « Circuits intégrés » dans la boîte à outils, puis sur « Aditionneur complet 2 bits », "
            "et enfin sur le trou de la broche du haut à gauche (A0). Il occupe 6 colonnes et 5 rangées.</p>",
            PLACING,
            pins([["A0", "à gauche, 1re broche", "bit de poids 1 de A"],
                  ["A1", "à gauche, 2e broche", "bit de poids 2 de A"],
                  ["B0", "à gauche, 3e broche", "bit de poids 1 de B"],
                  ["B1", "à gauche, 4e broche", "bit de poids 2 de B"],
                  ["Re", "à gauche, 5e broche (en bas)", "retenue d'entrée"],
                  ["S0", "à droite, 2e trou", "bit de poids 1 de la somme"],
                  ["S1", "à droite, 3e trou", "bit de poids 2 de la somme"],
                  ["S2", "à droite, 4e trou", "bit de poids 4 de la somme (retenue de sortie)"]]),
            "<h3>Table de vérité</h3>", tt]
    return page("L'additionneur complet 2 bits", "\n".join(body))


def adder4_page():
    examples = [(0, 0, 0), (3, 4, 0), (5, 5, 0), (9, 6, 1), (15, 1, 0), (15, 15, 1)]
    rows = []
    for a, b, ci in examples:
        s = a + b + ci
        rows.append([f"{a:04b}", f"{b:04b}", ci, f"{s:05b}", f"{a} + {b} + {ci} = {s}"])
    pin_rows = [[f"A{k}", f"à gauche, {ordinal(k + 1)} broche", f"bit de poids {2 ** k} de A"] for k in range(4)]
    pin_rows += [[f"B{k}", f"à gauche, {ordinal(k + 5)} broche", f"bit de poids {2 ** k} de B"] for k in range(4)]
    pin_rows.append(["Re", "à gauche, 9e broche (en bas)", "retenue d'entrée"])
    pin_rows += [[f"S{k}", f"à droite, {ordinal(k + 2)} trou", f"bit de poids {2 ** k} de la somme"] for k in range(4)]
    pin_rows.append(["S4", "à droite, 8e trou", "bit de poids 16 de la somme (retenue de sortie)"])
    body = ["<p>L'additionneur complet 4 bits additionne deux nombres de quatre bits, A (A3 A2 A1 A0) et "
            "B (B3 B2 B1 B0), et une retenue d'entrée Re. Le résultat, de 0 à 31, sort en binaire sur cinq "
            "bits S4 S3 S2 S1 S0.</p>",
            picture("imalist_22", 1180, 1860, 1.2),
            "<h3>Utilisation</h3>",
            "<p>Cliquez sur « Circuits intégrés » dans la boîte à outils, puis sur « Aditionneur complet 4 bits », "
            "et enfin sur le trou de la broche du haut à gauche (A0). Il occupe 8 colonnes et 9 rangées.</p>",
            PLACING, pins(pin_rows),
            "<h3>Table de vérité</h3>",
            "<p>Avec ses neuf entrées, la table complète a 512 lignes : la sortie est toujours la somme "
            "A + B + Re écrite en binaire. Quelques lignes :</p>",
            table(["A (A3..A0)", "B (B3..B0)", "Re", "S (S4..S0)", "En décimal"], rows),
            "<p>Pour voir la table entière d'un montage, ouvrez sa table de vérité (bouton « TV » ou F7).</p>"]
    return page("L'additionneur complet 4 bits", "\n".join(body))


def decoder_page():
    rows = []
    for code in range(16):
        seg = SEGMENTS[code]
        d, c, b, a = (code >> 3) & 1, (code >> 2) & 1, (code >> 1) & 1, code & 1
        shown = str(code) if code < 10 else ("rien (éteint)" if code == 15 else "un symbole spécial")
        rows.append([1, d, c, b, a, *seg, shown])
    rows.append(["0", "x", "x", "x", "x", *"0000000", "rien (éteint)"])
    head = "".join(f"<th>{h}</th>" for h in ["BL", "D (8)", "C (4)", "B (2)", "A (1)",
                                              "a", "b", "c", "d", "e", "f", "g", "Chiffre"])
    tt = "<table>\n<tr>" + head + "</tr>\n" + "".join(
        "<tr>" + "".join(f"<td>{v}</td>" for v in r) + "</tr>\n" for r in rows) + "</table>"
    body = ["<p>Le décodeur BCD/7 segments reçoit un chiffre de 0 à 9 écrit en binaire sur quatre entrées "
            "(D C B A, de poids 8, 4, 2 et 1) et allume sur ses sept sorties les segments a à g qui dessinent "
            "ce chiffre. Reliez chaque sortie à la broche de même nom d'un afficheur 7 segments.</p>",
            picture("imalist_19", 960, 1620, 1.2),
            "<h3>Utilisation</h3>",
            "<p>Cliquez sur « Circuits intégrés » dans la boîte à outils, puis sur « Décodeur BCD/7 segments », "
            "et enfin sur le trou de l'entrée du haut (BL). Il occupe 7 colonnes et 7 rangées, à partir de la "
            "rangée au-dessus du trou cliqué.</p>", PLACING,
            pins([["BL", "à gauche, 1re broche (le trou cliqué, marquée d'un rond)",
                   "extinction : à 0, tout s'éteint ; reliez-la à Vcc pour voir les chiffres"],
                  ["A", "à gauche, 2e broche", "bit de poids 1"],
                  ["B", "à gauche, 3e broche", "bit de poids 2"],
                  ["C", "à gauche, 4e broche", "bit de poids 4"],
                  ["D", "à gauche, 5e broche", "bit de poids 8"],
                  ["a à g", "à droite, de haut en bas, de la rangée au-dessus de BL à la rangée sous D",
                   "les sept segments"]]),
            "<h3>Table de vérité</h3>", tt,
            "<p>Les codes 10 à 14 dessinent les symboles des anciens décodeurs ; le code 15 n'allume rien.</p>"]
    return page("Le décodeur BCD/7 segments", "\n".join(body))


# ---------------------------------------------------------------- other elements

def display_page():
    body = ["<p>L'afficheur 7 segments montre un chiffre ou une lettre avec sept barres lumineuses, les "
            "segments, nommés a à g. Pendant le test, un segment s'allume quand sa broche est au niveau 1. "
            "Un circuit peut avoir quatre afficheurs, numérotés A1 à A4 ; chacun a sa table de vérité.</p>",
            picture("display_frame_5", 680, 1220, 1.5),
            "<p>Les segments : a en haut, b en haut à droite, c en bas à droite, d en bas, e en bas à gauche, "
            "f en haut à gauche, g au milieu.</p>",
            "<h3>Utilisation</h3>",
            "<p>Cliquez sur le bouton « Afficheur 7 segments » de la boîte à outils, puis sur le trou où doit "
            "aller la broche f (en haut à gauche). L'afficheur occupe 5 colonnes et 7 rangées.</p>", PLACING,
            pins([["a", "en haut, au milieu, une rangée au-dessus du trou cliqué", "segment du haut"],
                  ["f", "à gauche, en haut (le trou cliqué)", "segment en haut à gauche"],
                  ["g", "à gauche, deux trous plus bas", "segment du milieu"],
                  ["e", "à gauche, quatre trous plus bas", "segment en bas à gauche"],
                  ["b", "à droite, en haut", "segment en haut à droite"],
                  ["c", "à droite, deux trous plus bas", "segment en bas à droite"],
                  ["d", "à droite, quatre trous plus bas", "segment du bas"],
                  ["Masse", "en bas, au milieu", "à relier à une masse, sinon le test refuse de démarrer"]]),
            "<p>Reliez ses broches aux sorties d'un décodeur BCD/7 segments, ou directement à des portes.</p>"]
    return page("L'afficheur 7 segments", "\n".join(body))


def led_page():
    body = ["<p>La diode électroluminescente (DEL) montre un niveau logique : pendant le test elle s'allume "
            "quand son anode est au niveau 1 et que sa cathode est reliée à une masse. Chaque diode ainsi "
            "branchée devient une sortie du circuit, avec son nom et une colonne dans la table de vérité.</p>",
            picture("imalist_09", 180, 300, 3) + picture("imalist_10", 180, 300, 3),
            "<p>Éteinte, puis allumée.</p>",
            "<h3>Utilisation</h3>",
            "<p>Cliquez sur le bouton « DEL » de la boîte à outils, puis sur le trou de son anode. La cathode "
            "arrive deux trous plus à droite.</p>", PLACING,
            pins([["Anode", "à gauche (le trou cliqué)", "le niveau à montrer : sortie d'une porte, fil…"],
                  ["Cathode", "à droite, deux trous plus loin", "à relier à une masse"]])]
    return page("La diode (DEL)", "\n".join(body))


def switch_page():
    body = ["<p>Chaque entrée du circuit a son interrupteur, à gauche de la plaque, avec son nom (E0, E1… "
            "ou le nom que vous lui donnez). Ouvert, il donne le niveau 0 ; fermé, le niveau 1. Le nombre "
            "d'entrées (de 1 à 9) se choisit à la création du circuit.</p>",
            picture("imalist_15", 440, 240, 3) + picture("imalist_16", 440, 240, 3),
            "<p>Ouvert (0), puis fermé (1).</p>",
            "<h3>Utilisation</h3>",
            "<p>Reliez le trou au bout du trait de l'interrupteur à vos portes avec des fils (bouton "
            "« Connexion »). Pendant un test, placez le pointeur sur l'interrupteur et cliquez sur le bouton qui "
            "apparaît : l'interrupteur bascule et les diodes et afficheurs suivent aussitôt.</p>",
            pins([["Sortie", "le trou au bout du trait, à droite de l'interrupteur", "le niveau de l'entrée"]]),
            "<p>Pour renommer une entrée, double-cliquez sur son nom au-dessus de l'interrupteur.</p>"]
    return page("L'interrupteur d'entrée", "\n".join(body))


def wire_page():
    body = ["<p>Un fil (une connexion) relie deux trous de la plaque en ligne droite, horizontale ou verticale. "
            "Il a un sens : il part d'un point qui donne un niveau (un interrupteur, la sortie d'une porte ou "
            "d'un circuit intégré, Vcc, ou un point déjà atteint par un autre fil) et porte ce niveau jusqu'à "
            "son autre bout.</p>",
            picture("imalist_11", 1100, 100, 2),
            "<h3>Utilisation</h3>",
            "<p>Cliquez sur le bouton « Connexion » de la boîte à outils. Appuyez sur le bouton de la souris "
            "sur le trou de départ, faites glisser jusqu'au trou d'arrivée et relâchez. Pour aller d'un point à "
            "un autre qui n'est ni sur la même rangée ni sur la même colonne, tracez deux fils en équerre. "
            "Un fil ne peut pas finir sur une sortie ni sur une source.</p>", PLACING,
            pins([["Départ", "le trou où vous avez appuyé", "reçoit le niveau"],
                  ["Arrivée", "le trou où vous avez relâché", "donne le niveau aux broches qui y sont"]]),
            "<p>Pendant un test, la sonde de l'oscilloscope posée sur un fil montre son niveau.</p>"]
    return page("Le fil (connexion)", "\n".join(body))


def ground_page():
    body = ["<p>La masse est le point de retour des diodes et des afficheurs : la cathode d'une diode et la "
            "broche de masse d'un afficheur doivent y être reliées pour qu'ils s'allument.</p>",
            picture("imalist_26", 300, 270, 3),
            "<h3>Utilisation</h3>",
            "<p>Cliquez sur le bouton « Vcc / Masse » de la boîte à outils, puis sur « Masse » dans le petit menu "
            "qui s'ouvre, et enfin sur un trou. Le symbole se dessine sous le trou.</p>", PLACING,
            pins([["Masse", "le trou cliqué, au-dessus du symbole", "à relier aux cathodes des diodes"]])]
    return page("La masse", "\n".join(body))


def vcc_page():
    body = ["<p>Vcc est une alimentation : elle donne en permanence le niveau 1 (le niveau haut). Elle sert "
            "à fixer une entrée de porte à 1, par exemple une entrée inutile d'une porte ET.</p>",
            picture("imalist_25", 270, 260, 3),
            "<h3>Utilisation</h3>",
            "<p>Cliquez sur le bouton « Vcc / Masse » de la boîte à outils, puis sur « Vcc » dans le petit menu "
            "qui s'ouvre, et enfin sur un trou. Le symbole se dessine au-dessus du trou.</p>", PLACING,
            pins([["Vcc", "le trou cliqué, sous le symbole", "niveau 1 : tirez un fil à partir d'ici"]])]
    return page("L'alimentation Vcc", "\n".join(body))


def karnaugh_page():
    gray = ["00", "01", "11", "10"]
    # The map of S = E1.E2 + -[E0].-[E2] (rows E3 E2, columns E1 E0).
    cells = []
    for rows in gray:
        e3, e2 = int(rows[0]), int(rows[1])
        line = [f"<th>{rows}</th>"]
        for cols in gray:
            e1, e0 = int(cols[0]), int(cols[1])
            value = (e1 and e2) or (not e0 and not e2)
            number = 8 * e3 + 4 * e2 + 2 * e1 + e0
            line.append(f"<td><b>{int(value)}</b> <small>{number}</small></td>")
        cells.append("<tr>" + "".join(line) + "</tr>")
    example = ("<table>\n<tr><th>E3 E2 \\ E1 E0</th>" + "".join(f"<th>{g}</th>" for g in gray) + "</tr>\n"
               + "\n".join(cells) + "\n</table>")
    body = ["<p>Le tableau de Karnaugh d'une sortie range les lignes de sa table de vérité en grille, de sorte "
            "que deux cases voisines ne diffèrent que par une entrée. Les cases à 1 qui se groupent en rectangles "
            "de 1, 2, 4, 8… cases donnent les produits de la somme de produits la plus courte ; les cases à 0 "
            "groupées donnent les sommes du produit de sommes le plus court.</p>",
            "<h3>Utilisation</h3>",
            "<p>Dans la fenêtre de la table de vérité, choisissez « Affichage ▸ Tableau de Karnaugh ». Choisissez "
            "la sortie (ou le segment) dans la liste « Sortie », puis « Somme de produits » (les 1 groupés) ou "
            "« Produit de sommes » (les 0 groupés). Chaque groupe est entouré d'un trait de sa couleur et de son "
            "pointillé ; son produit (ou sa somme) est écrit à droite dans la même couleur, et l'équation entière "
            "sous le tableau. « Enregistrer en SVG... » enregistre le dessin pour un cours ou un document.</p>",
            "<h3>Lire le tableau</h3>",
            "<p>Les entrées sont nommées dans le coin, de part et d'autre de la diagonale : celles des lignes en "
            "bas à gauche, celles des colonnes en haut à droite. Le long des bords, leurs valeurs suivent le code "
            "de Gray 00, 01, 11, 10. Chaque case porte sa valeur et, en petit, le numéro de sa ligne dans la "
            "table de vérité. Le tableau se referme sur lui-même : la première et la dernière colonne sont "
            "voisines, comme la première et la dernière ligne. Un groupe qui passe par un bord est dessiné en "
            "morceaux ouverts vers ce bord.</p>",
            example,
            "<p>Ici S = E1.E2+-[E0].-[E2] (écrit avec des barres dans le dessin) : les quatre coins forment un seul groupe.</p>",
            "<p>À 5 entrées, le tableau est fait de deux tableaux de 4 × 4, un pour E4 = 0 et un pour E4 = 1 ; "
            "à 6 entrées, de quatre (E5 et E4). Les cases à la même place dans deux tableaux voisins sont "
            "voisines : un groupe peut s'étendre sur plusieurs tableaux, au même endroit dans chacun. Au-delà de "
            "6 entrées, aucun tableau n'est dessiné.</p>",
            "<h3>Imprimer</h3>",
            "<p>Dans la boîte « Imprimer » de la fenêtre de la table de vérité, cochez « Tableaux de Karnaugh » : "
            "le tableau de chaque sortie est imprimé, groupé comme le montre la fenêtre du tableau. La ligne de "
            "commande en donne aussi : <code>gravelune-cli kmap</code> (texte ou image SVG) et "
            "<code>gravelune-cli sheet --kmaps</code> (sur la fiche de TP).</p>"]
    return page("Le tableau de Karnaugh", "\n".join(body))


def step_page():
    body = [
        "<p>En test, un clic sur un interrupteur donne aussitôt les niveaux stables du circuit. Le mode "
        "« Pas à pas » montre comment on y arrive : chaque porte, chaque groupe de portes d'un circuit "
        "intégré, chaque sortie d'additionneur ou de décodeur met <b>une étape</b> (un temps de porte) à suivre "
        "ses entrées ; les fils, les DEL et les broches des afficheurs suivent aussitôt.</p>",
        "<h3>Suivre un changement</h3>",
        "<ol><li>Lancez le test (F5), puis cochez « Pas à pas » dans le menu « Test ».</li>"
        "<li>Cliquez sur un interrupteur : c'est l'étape 0. Seuls l'interrupteur et les fils qui en partent "
        "ont changé.</li>"
        "<li>« Étape suivante » (F10) avance d'un temps de porte ; « Jusqu'à la fin » va jusqu'aux niveaux "
        "stables.</li></ol>",
        "<p>Le compteur de la barre d'état indique l'étape. Les trous, les fils, les DEL et les segments dont le "
        "niveau vient de changer sont entourés en orange. Décochez « Pas à pas » pour revenir au test "
        "ordinaire : le circuit prend aussitôt ses niveaux stables.</p>",
        "<h3>Aléas et oscillations</h3>",
        "<p>Deux chemins de longueurs différentes peuvent donner une <b>impulsion parasite</b> (un aléa) : "
        "avec S = A.B + -A.C, B et C à 1, quand A passe de 1 à 0 la sortie tombe à 0 pendant une étape avant de "
        "revenir à 1, parce que l'inverseur ajoute une étape au chemin de -A.</p>",
        "<p>Un circuit rebouclé peut ne jamais se stabiliser, comme un anneau de trois inverseurs. Quand les "
        "niveaux changent encore après 256 étapes, GRAVELUNE l'annonce : « Le circuit oscille : ses niveaux "
        "changent encore après 256 étapes. »</p>",
        "<h3>Le chronogramme</h3>",
        "<p>La commande « Chronogramme » du menu « Test » ouvre une fenêtre qui dessine, étape par étape depuis "
        "le dernier clic, les entrées et chaque sortie (et le point mesuré par la sonde quand elle est sur la "
        "plaque). Les numéros d'étape sont en haut ; une impulsion parasite s'y voit comme un créneau d'une étape. "
        "Son menu « Fichier » l'imprime et l'exporte en image SVG, en tableau CSV (une ligne par étape) ou en "
        "fichier VCD, le format que lisent les visualiseurs de chronogrammes.</p>",
        "<h3>En ligne de commande</h3>",
        "<p><code>gravelune-cli steps CIRCUIT.gvl --from 111 --to 011 [--vcd SORTIE.vcd]</code> fait passer "
        "les entrées d'une combinaison à l'autre (un chiffre par entrée, E0 en premier), puis écrit une ligne "
        "par étape avec les sorties qui changent, et enfin le nombre d'étapes jusqu'aux niveaux stables ou le "
        "message d'un circuit qui oscille.</p>",
    ]
    return page("Pas à pas et chronogramme", "\n".join(body))


def main():
    (HERE / "pas_a_pas.html").write_text(step_page(), encoding="utf-8")
    pages = {}
    for g in GATES:
        pages[g[0]] = gate_page(*g)
    pages[29] = chip_page(29, "Trois portes ET à 3 entrées", "Trois portes ET à 3 entrées", 27, 1180, 1860, 3, 3, True)
    pages[30] = chip_page(30, "Deux portes ET à 4 entrées", "Deux portes ET à 4 entrées", 29, 1000, 1660, 2, 4, True)
    pages[31] = chip_page(31, "Trois portes OU à 3 entrées", "Trois portes OU à 3 entrées", 28, 1180, 1860, 3, 3, False)
    pages[32] = chip_page(32, "Deux portes OU à 4 entrées", "Deux portes OU à 4 entrées", 30, 1000, 1660, 2, 4, False)
    pages[100] = adder1_page()
    pages[13] = adder2_page()
    pages[14] = adder4_page()
    pages[12] = decoder_page()
    pages[11] = display_page()
    pages[33] = led_page()
    pages[21] = switch_page()
    pages[34] = wire_page()
    pages[35] = ground_page()
    pages[36] = vcc_page()
    for ctx, text in pages.items():
        (HERE / f"topic_{ctx}.html").write_text(text, encoding="utf-8")
    (HERE / "karnaugh.html").write_text(karnaugh_page(), encoding="utf-8")


if __name__ == "__main__":
    main()
