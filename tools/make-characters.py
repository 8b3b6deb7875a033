#!/usr/bin/env python3
"""Writes the map's characters from the paper-doll parts in content/art/person/:

- content/art/characters/NN.svg, NN-grey.svg and NN-portrait.svg: the figure standing with what it holds, the same
  figure greyed (before it is earned) and its head and shoulders, each one flat SVG with the parts' tints multiplied in;
- content/characters/NN.yaml: the figure's template (both pictures and the character's card keys);
- content/config/MapCharactersConfig.yaml: the list in map order;
- the block of card texts between the "Map characters" markers of content/languages/{en,es,ar}.txt.

Run it again after changing a character or a part; the output only changes when they do."""
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PERSON = ROOT / "content" / "art" / "person"
ART = ROOT / "content" / "art" / "characters"
TEMPLATES = ROOT / "content" / "characters"
CONFIG = ROOT / "content" / "config" / "MapCharactersConfig.yaml"
LANGUAGES = ROOT / "content" / "languages"

INK = "#2D2A4A"
SKINS = ["#F6D5BE", "#EDBE98", "#D9A06E", "#B97A4E", "#8D5A3A", "#6B4429"]
HAIRS = {"ink": "#3A3350", "dark": "#5A3A2A", "brown": "#8A5A3A", "auburn": "#B5532F", "blond": "#E8C26A",
         "grey": "#C9C6D6", "white": "#F4F1EA"}
# The hand that holds a prop (the doll's left hand, on the viewer's right) and the neck's drop for each build.
HANDS = {"slim": (217, 410), "regular": (238, 410), "round": (254, 404), "child": (210, 462)}


def mix(a, b, t):
    return "#" + "".join(f"{round(int(a[i:i + 2], 16) * (1 - t) + int(b[i:i + 2], 16) * t):02X}" for i in (1, 3, 5))


def multiply(colour, tint):
    return "#" + "".join(f"{round(int(colour[i:i + 2], 16) * int(tint[i:i + 2], 16) / 255):02X}" for i in (1, 3, 5))


def grey(colour):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    v = round((0.3 * r + 0.59 * g + 0.11 * b) * 0.35 + 0.55 * 255)
    return f"#{v:02X}{v:02X}{v:02X}"


def part(name, tint=None):
    """The inner elements of a part, with its white and greys multiplied by the tint."""
    text = (PERSON / f"{name}.svg").read_text()
    body = re.sub(r"^\s*<svg[^>]*>\s*|\s*</svg>\s*$", "", text)
    if tint:
        body = re.sub(r"#[0-9A-Fa-f]{6}", lambda m: multiply(m.group(0).upper(), tint), body)
    return body.strip()


# --- headwear, face extras and props, drawn here in the parts' 300 x 600 frame (adult head) ---

def hat(kind, colour):
    dark = mix(colour, INK, 0.25)
    shapes = {
        "cap": f'<path d="M80 100 C80 40 220 40 220 100 Z" fill="{colour}"/>'
               f'<rect x="150" y="90" width="112" height="18" rx="9" fill="{dark}"/>'
               f'<circle cx="150" cy="48" r="8" fill="{dark}"/>',
        "tophat": f'<rect x="98" y="-14" width="104" height="84" rx="10" fill="{colour}"/>'
                  f'<rect x="98" y="46" width="104" height="16" fill="#F2545B"/>'
                  f'<rect x="66" y="64" width="168" height="18" rx="9" fill="{dark}"/>',
        "beret": f'<ellipse cx="140" cy="58" rx="86" ry="28" fill="{colour}"/>'
                 f'<path d="M80 70 Q150 92 214 66" stroke="{dark}" stroke-width="8" fill="none" stroke-linecap="round"/>'
                 f'<rect x="136" y="20" width="10" height="16" rx="5" fill="{dark}"/>',
        "straw": f'<ellipse cx="150" cy="78" rx="128" ry="24" fill="{colour}"/>'
                 f'<path d="M92 80 C92 20 208 20 208 80 Z" fill="{colour}"/>'
                 f'<path d="M93 66 H207 V78 H93 Z" fill="#F2545B"/>'
                 f'<ellipse cx="150" cy="86" rx="110" ry="10" fill="{dark}" opacity="0.35"/>',
        "chef": f'<rect x="96" y="52" width="108" height="40" rx="8" fill="{colour}"/>'
                f'<circle cx="110" cy="40" r="30" fill="{colour}"/><circle cx="150" cy="24" r="36" fill="{colour}"/>'
                f'<circle cx="190" cy="40" r="30" fill="{colour}"/>'
                f'<rect x="96" y="78" width="108" height="14" rx="6" fill="{dark}" opacity="0.3"/>',
        "beanie": f'<path d="M76 112 C72 44 228 44 224 112 Z" fill="{colour}"/>'
                  f'<rect x="70" y="96" width="160" height="30" rx="14" fill="{dark}"/>'
                  f'<circle cx="150" cy="38" r="20" fill="#FFF8EC"/>',
        "crown": f'<path d="M92 92 L96 36 L124 62 L150 26 L176 62 L204 36 L208 92 Z" fill="#FFC93C"/>'
                 f'<circle cx="150" cy="74" r="9" fill="#F2545B"/><circle cx="116" cy="78" r="6" fill="#0E8A82"/>'
                 f'<circle cx="184" cy="78" r="6" fill="#0E8A82"/>',
        "wizard": f'<path d="M82 92 L150 -26 L218 92 Z" fill="{colour}"/>'
                  f'<ellipse cx="150" cy="92" rx="94" ry="16" fill="{dark}"/>'
                  f'<path d="M150 22 l7 14 15 2 -11 10 3 15 -14 -7 -14 7 3 -15 -11 -10 15 -2 Z" fill="#FFC93C"/>',
        "hardhat": f'<path d="M80 100 C80 34 220 34 220 100 Z" fill="#FFC93C"/>'
                   f'<rect x="62" y="92" width="176" height="18" rx="9" fill="#E0A91E"/>'
                   f'<rect x="142" y="40" width="16" height="56" rx="8" fill="#E0A91E"/>',
        "scarf": f'<path d="M72 118 C64 40 236 40 228 118 C214 96 186 84 150 84 C114 84 86 96 72 118 Z" fill="{colour}"/>'
                 f'<circle cx="220" cy="126" r="14" fill="{dark}"/>'
                 f'<path d="M222 130 L246 176 L226 180 Z" fill="{colour}"/>',
        "flowers": "".join(f'<circle cx="{x}" cy="{y}" r="13" fill="{c}"/><circle cx="{x}" cy="{y}" r="5" '
                           f'fill="#FFC93C"/>' for x, y, c in
                           [(88, 84, "#F2545B"), (112, 62, "#FFFFFF"), (138, 52, "#6C54E0"), (164, 52, "#F2545B"),
                            (190, 62, "#FFFFFF"), (212, 84, "#6C54E0")]),
        "earmuffs": f'<path d="M80 128 C74 36 226 36 220 128" stroke="{dark}" stroke-width="10" fill="none"/>'
                    f'<circle cx="78" cy="132" r="24" fill="{colour}"/><circle cx="222" cy="132" r="24" fill="{colour}"/>',
        "captain": f'<path d="M86 94 C80 54 220 54 214 94 Z" fill="#FFFFFF"/>'
                   f'<rect x="82" y="84" width="136" height="16" rx="6" fill="{INK}"/>'
                   f'<path d="M96 100 Q150 124 204 100 Z" fill="{INK}"/>'
                   f'<circle cx="150" cy="74" r="9" fill="#FFC93C"/>',
        "ranger": f'<ellipse cx="150" cy="84" rx="116" ry="18" fill="{dark}"/>'
                  f'<path d="M96 86 C96 40 120 30 150 44 C180 30 204 40 204 86 Z" fill="{colour}"/>'
                  f'<rect x="96" y="70" width="108" height="12" fill="{dark}"/>',
        "goggles": f'<rect x="78" y="64" width="144" height="12" rx="6" fill="{INK}"/>'
                   f'<circle cx="124" cy="70" r="20" fill="#CDEBFA" stroke="{INK}" stroke-width="6"/>'
                   f'<circle cx="176" cy="70" r="20" fill="#CDEBFA" stroke="{INK}" stroke-width="6"/>',
    }
    return shapes[kind]


def extra(kind, hair):
    shapes = {
        "glasses": f'<g fill="none" stroke="{INK}" stroke-width="5"><circle cx="122" cy="124" r="17"/>'
                   f'<circle cx="178" cy="124" r="17"/><path d="M139 122 Q150 116 161 122 M105 120 L82 114 '
                   f'M195 120 L218 114"/></g>',
        "moustache": f'<path d="M150 146 C138 136 116 140 112 154 C126 150 140 154 150 150 C160 154 174 150 188 154 '
                     f'C184 140 162 136 150 146 Z" fill="{hair}"/>',
        "beard": f'<path d="M82 134 C86 206 118 226 150 226 C182 226 214 206 218 134 C206 160 190 170 178 166 '
                 f'C170 150 130 150 122 166 C110 170 94 160 82 134 Z" fill="{hair}"/>',
        "freckles": "".join(f'<circle cx="{x}" cy="{y}" r="2.6" fill="#B97A4E"/>' for x, y in
                            [(100, 140), (110, 146), (104, 152), (190, 140), (200, 146), (196, 152)]),
    }
    return shapes[kind]


def prop(kind):
    """A held prop, drawn round the hand at (0, 0)."""
    shapes = {
        "kite": '<path d="M0 0 Q70 -100 90 -230" stroke="#2D2A4A" stroke-width="3" fill="none"/>'
                '<path d="M90 -330 L142 -250 L90 -196 L38 -250 Z" fill="#F2545B"/>'
                '<path d="M90 -330 L90 -196 M38 -250 L142 -250" stroke="#FFF8EC" stroke-width="5"/>'
                '<path d="M90 -196 q-10 20 4 34 q12 14 -2 30" stroke="#6C54E0" stroke-width="5" fill="none"/>',
        "jar": '<rect x="-28" y="-44" width="56" height="64" rx="14" fill="#FFC93C"/>'
               '<rect x="-30" y="-56" width="60" height="16" rx="6" fill="#D9A46F"/>'
               '<rect x="-16" y="-26" width="32" height="22" rx="6" fill="#FFF8EC"/>',
        "brush": '<rect x="-6" y="-110" width="12" height="120" rx="6" fill="#D9A46F"/>'
                 '<rect x="-8" y="-124" width="16" height="18" fill="#C9C6D6"/>'
                 '<path d="M-9 -124 Q0 -170 9 -124 Z" fill="#6C54E0"/>',
        "letter": '<rect x="-44" y="-34" width="88" height="60" rx="8" fill="#FFF8EC"/>'
                  '<path d="M-44 -30 L0 4 L44 -30" stroke="#D9A46F" stroke-width="5" fill="none"/>'
                  '<circle cx="0" cy="4" r="8" fill="#F2545B"/>',
        "can": '<path d="M-30 -40 H26 V16 Q26 26 16 26 H-20 Q-30 26 -30 16 Z" fill="#0E8A82"/>'
               '<path d="M26 -26 L70 -60" stroke="#0E8A82" stroke-width="10" stroke-linecap="round"/>'
               '<path d="M-30 -30 Q-52 -10 -30 10" stroke="#0B6E68" stroke-width="8" fill="none"/>'
               '<g fill="#CDEBFA"><circle cx="80" cy="-50" r="5"/><circle cx="86" cy="-36" r="4"/></g>',
        "wand": '<rect x="-5" y="-100" width="10" height="110" rx="5" fill="#2D2A4A"/>'
                '<rect x="-5" y="-100" width="10" height="18" fill="#FFF8EC"/>'
                '<path d="M0 -150 l9 18 20 3 -14 14 3 20 -18 -9 -18 9 3 -20 -14 -14 20 -3 Z" fill="#FFC93C"/>',
        "balloon": '<path d="M0 0 Q-20 -80 6 -150" stroke="#2D2A4A" stroke-width="3" fill="none"/>'
                   '<ellipse cx="10" cy="-210" rx="48" ry="58" fill="#F2545B"/>'
                   '<path d="M4 -152 L16 -152 L10 -144 Z" fill="#F2545B"/>'
                   '<ellipse cx="-8" cy="-230" rx="10" ry="18" fill="#FFFFFF" opacity="0.5"/>',
        "spade": '<rect x="-6" y="-130" width="12" height="150" rx="6" fill="#D9A46F"/>'
                 '<path d="M-26 20 H26 V50 Q0 84 -26 50 Z" fill="#C9C6D6"/>'
                 '<rect x="-22" y="-140" width="44" height="14" rx="7" fill="#D9A46F"/>',
        "basket": '<path d="M-44 -36 Q0 -100 44 -36" stroke="#B98550" stroke-width="8" fill="none"/>'
                  '<circle cx="-20" cy="-40" r="16" fill="#F2545B"/><circle cx="6" cy="-44" r="16" fill="#8FD083"/>'
                  '<circle cx="26" cy="-38" r="15" fill="#F2545B"/>'
                  '<path d="M-50 -36 H50 L40 22 Q38 30 30 30 H-30 Q-38 30 -40 22 Z" fill="#D9A46F"/>'
                  '<path d="M-44 -12 H44 M-40 8 H40" stroke="#B98550" stroke-width="5"/>',
        "bread": '<rect x="-56" y="-30" width="112" height="52" rx="26" fill="#D9A46F"/>'
                 '<path d="M-30 -24 L-20 12 M0 -28 L10 14 M28 -24 L36 10" stroke="#B98550" stroke-width="6" '
                 'stroke-linecap="round"/>',
        "flower": '<rect x="-4" y="-120" width="8" height="130" rx="4" fill="#0E8A82"/>'
                  '<ellipse cx="16" cy="-60" rx="18" ry="9" fill="#8FD083" transform="rotate(-30 16 -60)"/>'
                  + "".join(f'<circle cx="{x}" cy="{y}" r="16" fill="#F2545B"/>' for x, y in
                            [(0, -156), (22, -138), (14, -112), (-14, -112), (-22, -138)])
                  + '<circle cx="0" cy="-132" r="14" fill="#FFC93C"/>',
        "wrench": '<rect x="-7" y="-100" width="14" height="110" rx="7" fill="#9A97AE"/>'
                  '<path d="M-24 -110 A26 26 0 1 0 24 -110 L10 -110 L10 -132 L-10 -132 L-10 -110 Z" fill="#9A97AE" '
                  'transform="rotate(180 0 -116)"/>',
        "lantern": '<path d="M0 0 V16" stroke="#2D2A4A" stroke-width="4"/>'
                   '<path d="M-18 26 Q0 6 18 26" stroke="#2D2A4A" stroke-width="5" fill="none"/>'
                   '<rect x="-26" y="24" width="52" height="14" rx="5" fill="#2D2A4A"/>'
                   '<rect x="-22" y="36" width="44" height="56" rx="10" fill="#FFC93C"/>'
                   '<ellipse cx="0" cy="64" rx="10" ry="16" fill="#FFF8EC"/>'
                   '<rect x="-26" y="90" width="52" height="12" rx="5" fill="#2D2A4A"/>',
        "telescope": '<g transform="rotate(-40)"><rect x="-20" y="-16" width="70" height="32" rx="8" fill="#6C54E0"/>'
                     '<rect x="46" y="-22" width="58" height="44" rx="8" fill="#D9A46F"/>'
                     '<rect x="100" y="-26" width="14" height="52" rx="5" fill="#2D2A4A"/></g>',
        "book": '<rect x="-40" y="-56" width="80" height="64" rx="6" fill="#6C54E0"/>'
                '<rect x="-34" y="-50" width="68" height="52" rx="3" fill="#FFF8EC"/>'
                '<path d="M0 -50 V2" stroke="#6C54E0" stroke-width="4"/>'
                '<path d="M-28 -36 H-8 M-28 -24 H-8 M8 -36 H28 M8 -24 H28" stroke="#C9C6D6" stroke-width="4"/>',
        "mug": '<rect x="-26" y="-40" width="50" height="56" rx="10" fill="#F2545B"/>'
               '<path d="M24 -28 Q46 -24 42 -4 Q40 10 24 8" stroke="#F2545B" stroke-width="9" fill="none"/>'
               '<path d="M-10 -52 q-8 -14 2 -26 M8 -52 q-8 -14 2 -26" stroke="#C9C6D6" stroke-width="5" fill="none" '
               'stroke-linecap="round"/>',
        "umbrella": '<rect x="-4" y="-290" width="8" height="300" rx="4" fill="#2D2A4A"/>'
                    '<path d="M-150 -290 Q-20 -400 110 -290 Q88 -304 66 -290 Q44 -304 22 -290 Q2 -304 -20 -290 '
                    'Q-42 -304 -62 -290 Q-84 -304 -106 -290 Q-128 -304 -150 -290 Z" fill="#0E8A82"/>'
                    '<path d="M4 10 Q4 30 -14 28" stroke="#2D2A4A" stroke-width="8" fill="none" stroke-linecap="round"/>',
        "map": '<rect x="-54" y="-40" width="108" height="74" rx="6" fill="#FFF1D2"/>'
               '<rect x="-62" y="-46" width="16" height="86" rx="8" fill="#D9A46F"/>'
               '<rect x="46" y="-46" width="16" height="86" rx="8" fill="#D9A46F"/>'
               '<path d="M-34 18 Q-10 -30 14 4 T36 -20" stroke="#F2545B" stroke-width="4" stroke-dasharray="8 6" '
               'fill="none"/><path d="M28 -28 l12 12 M40 -28 l-12 12" stroke="#2D2A4A" stroke-width="4"/>',
        "magnifier": '<rect x="-6" y="-60" width="12" height="70" rx="6" fill="#D9A46F" transform="rotate(30)"/>'
                     '<circle cx="32" cy="-84" r="36" fill="#CDEBFA" opacity="0.7" stroke="#2D2A4A" stroke-width="9"/>',
        "compass": '<circle cx="0" cy="-20" r="34" fill="#FFC93C"/><circle cx="0" cy="-20" r="26" fill="#FFF8EC"/>'
                   '<path d="M0 -42 L7 -20 L0 2 L-7 -20 Z" fill="#F2545B"/><path d="M0 2 L7 -20 L-7 -20 Z" '
                   'fill="#2D2A4A"/>',
        "pumpkin": '<ellipse cx="0" cy="-30" rx="52" ry="42" fill="#F28C3C"/>'
                   '<ellipse cx="0" cy="-30" rx="20" ry="42" fill="#E07A2C"/>'
                   '<rect x="-6" y="-84" width="12" height="22" rx="4" fill="#0E8A82"/>',
        "broom": '<rect x="-5" y="-150" width="10" height="180" rx="5" fill="#D9A46F"/>'
                 '<path d="M-30 70 L-12 24 H12 L30 70 Z" fill="#E8C26A"/>'
                 '<rect x="-14" y="20" width="28" height="10" rx="4" fill="#F2545B"/>',
        "yarn": '<circle cx="0" cy="-24" r="34" fill="#6C54E0"/>'
                '<path d="M-28 -40 Q0 -10 28 -40 M-32 -20 Q0 10 30 -12 M-20 -54 Q10 -30 26 2" stroke="#8E7BEA" '
                'stroke-width="5" fill="none"/>'
                '<path d="M-30 -64 L20 6 M-20 -66 L30 0" stroke="#D9A46F" stroke-width="6" stroke-linecap="round"/>',
        "bell": '<path d="M-30 10 Q-30 -50 0 -56 Q30 -50 30 10 Z" fill="#FFC93C"/>'
                '<rect x="-36" y="4" width="72" height="12" rx="6" fill="#E0A91E"/>'
                '<circle cx="0" cy="22" r="9" fill="#E0A91E"/><rect x="-6" y="-72" width="12" height="18" rx="5" '
                'fill="#D9A46F"/>',
        "camera": '<rect x="-40" y="-40" width="80" height="56" rx="10" fill="#2D2A4A"/>'
                  '<circle cx="0" cy="-12" r="20" fill="#CDEBFA" stroke="#9A97AE" stroke-width="6"/>'
                  '<rect x="18" y="-50" width="16" height="10" rx="3" fill="#F2545B"/>',
        "icecream": '<path d="M-22 -30 L0 30 L22 -30 Z" fill="#D9A46F"/>'
                    '<circle cx="0" cy="-42" r="24" fill="#F7B5C8"/><circle cx="0" cy="-74" r="20" fill="#FFF8EC"/>'
                    '<circle cx="6" cy="-96" r="7" fill="#F2545B"/>',
        "rod": '<path d="M0 10 L110 -250" stroke="#D9A46F" stroke-width="9" stroke-linecap="round"/>'
               '<path d="M110 -250 Q150 -160 142 -70" stroke="#2D2A4A" stroke-width="2" fill="none"/>'
               '<path d="M128 -72 q14 -14 28 0 q-14 14 -28 0 Z M156 -72 l12 -9 v18 Z" fill="#0E8A82"/>',
        "cane": '<path d="M0 -10 Q0 -40 24 -40 Q44 -40 44 -20" stroke="#B98550" stroke-width="12" fill="none" '
                'stroke-linecap="round"/><rect x="-6" y="-14" width="12" height="176" rx="6" fill="#B98550"/>',
        "snowball": '<circle cx="0" cy="-26" r="30" fill="#FFFFFF"/><circle cx="-10" cy="-36" r="9" fill="#E4EEF6"/>'
                    '<circle cx="12" cy="-16" r="7" fill="#E4EEF6"/>',
        "pie": '<ellipse cx="0" cy="-10" rx="60" ry="22" fill="#E8C26A"/>'
               '<ellipse cx="0" cy="-18" rx="52" ry="16" fill="#D9A46F"/>'
               '<path d="M-36 -20 L36 -16 M-30 -12 L30 -24 M0 -32 L0 -4" stroke="#E8C26A" stroke-width="6"/>',
    }
    return shapes[kind]


# --- the characters, in map order: one for every five levels ---
# (name, build, skin, hair style, hair colour, shirt, legwear (kind, colour), mood, hat (kind, colour) or None,
#  extras, prop or None, English card, Spanish card, Arabic name, Arabic card)
C = [
    ("Pim Hollow", "slim", 1, "short", "auburn", "#6C54E0", ("trousers", "#2D2A4A"), "smile", ("cap", "#0E8A82"), [],
     "kite", "Pim builds kites out of old maps, so every kite knows its way home.",
     "Pim construye cometas con mapas viejos, así que cada cometa sabe volver a casa.",
     "بيم هولو", "يصنع بيم طائراته الورقية من خرائط قديمة، لذلك تعرف كل طائرة طريق العودة."),
    ("Olla Brightwater", "regular", 3, "bun", "dark", "#FFC93C", ("skirt", "#0E8A82"), "smile",
     ("straw", "#E8C26A"), [], "jar", "Olla hums to her bees, and her bees hum the tune back, a little off-key.",
     "Olla les tararea a sus abejas, y ellas le devuelven la melodía, algo desafinadas.",
     "أولا برايتووتر", "تدندن أولا لنحلاتها، فيرددن اللحن خلفها، بنشاز خفيف."),
    ("Tobin Reed", "child", 0, "curly", "blond", "#0E8A82", ("trousers", "#D9A46F"), "surprised",
     ("beanie", "#F2545B"), ["freckles"], "balloon",
     "Tobin once counted every sheep on the hill and got a different number each time.",
     "Tobin contó una vez todas las ovejas de la colina y le salió un número distinto cada vez.",
     "توبين ريد", "عدّ توبين مرة كل خراف التلة، فخرج له رقم مختلف في كل مرة."),
    ("Marigold Finch", "slim", 2, "long", "ink", "#F2545B", ("skirt", "#6C54E0"), "sly", ("beret", "#2D2A4A"), [],
     "brush", "Marigold paints the meadow every morning, and it never sits still the same way twice.",
     "Marigold pinta la pradera cada mañana, y nunca posa igual dos veces.",
     "ماريغولد فينش", "ترسم ماريغولد المرج كل صباح، ولا يقف لها بالوضعية نفسها مرتين."),
    ("Bertram Quill", "round", 1, "short", "brown", "#CDEBFA", ("trousers", "#2D2A4A"), "smile",
     ("cap", "#6C54E0"), ["moustache"], "letter",
     "Bertram has carried ten thousand letters and still reads every address twice.",
     "Bertram ha repartido diez mil cartas y todavía lee cada dirección dos veces.",
     "بيرترام كويل", "حمل بيرترام عشرة آلاف رسالة، وما زال يقرأ كل عنوان مرتين."),
    ("Hazel Dunmore", "regular", 4, "curly", "ink", "#F28C3C", ("trousers", "#D9A46F"), "smile",
     ("scarf", "#F2545B"), [], "can", "Hazel's tomatoes grow so big that she needs a wheelbarrow to pick one.",
     "Los tomates de Hazel crecen tanto que necesita una carretilla para recoger uno.",
     "هيزل دنمور", "تكبر طماطم هيزل حتى تحتاج عربة يد لتقطف حبة واحدة."),
    ("Ivo Pennant", "slim", 0, "short", "ink", "#2D2A4A", ("trousers", "#6C54E0"), "sly", ("tophat", "#2D2A4A"),
     [], "wand", "Ivo the magician can make a coin vanish, and usually his own spectacles too.",
     "Ivo el mago puede hacer desaparecer una moneda, y casi siempre también sus gafas.",
     "إيفو بينانت", "يستطيع الساحر إيفو أن يخفي قطعة نقود، وغالبًا نظارته معها."),
    ("Nell Barrow", "child", 3, "bun", "dark", "#FFC93C", ("skirt", "#F2545B"), "smile", ("cap", "#F2545B"), [],
     "icecream", "Nell rides her bicycle to school with a bell that plays three different songs.",
     "Nell va en bici a la escuela con un timbre que toca tres canciones distintas.",
     "نِل بارو", "تركب نِل دراجتها إلى المدرسة بجرس يعزف ثلاث أغنيات مختلفة."),
    ("Ruben Oakes", "round", 2, "bald", "grey", "#F2545B", ("trousers", "#0E8A82"), "smile", ("straw", "#E8C26A"),
     ["beard"], "spade", "Farmer Ruben tells his cows about the weather, and the cows are usually right.",
     "El granjero Rubén les habla del tiempo a sus vacas, y las vacas suelen acertar.",
     "روبن أوكس", "يحدّث المزارع روبن أبقاره عن الطقس، وغالبًا ما تكون الأبقار على حق."),
    ("Dilly Marsh", "regular", 0, "long", "blond", "#6C54E0", ("skirt", "#D9A46F"), "surprised", None,
     ["freckles"], "basket", "Dilly knows every hen by name, and every egg by its first crack.",
     "Dilly conoce a cada gallina por su nombre y a cada huevo por su primera grieta.",
     "ديلي مارش", "تعرف ديلي كل دجاجة باسمها، وكل بيضة من أول شقّ فيها."),
    ("Wendel Crisp", "round", 1, "short", "blond", "#FFF8EC", ("trousers", "#2D2A4A"), "smile", ("chef", "#FFFFFF"),
     [], "bread", "Wendel's bread rises with the sun, and on good mornings a little before it.",
     "El pan de Wendel sube con el sol, y las buenas mañanas, un poco antes.",
     "ويندل كريسب", "يرتفع خبز ويندل مع الشمس، وفي الصباحات الجميلة قبلها بقليل."),
    ("Posy Lark", "child", 2, "long", "auburn", "#4F86C6", ("skirt", "#6C54E0"), "smile", ("flowers", "#FFFFFF"), [],
     "flower", "Posy has a secret field where the daisies grow in alphabetical order.",
     "Posy tiene un campo secreto donde las margaritas crecen en orden alfabético.",
     "بوزي لارك", "لدى بوزي حقل سرّي تنمو فيه زهور الأقحوان بالترتيب الأبجدي."),
    ("Gus Tumbler", "regular", 5, "short", "ink", "#0E8A82", ("trousers", "#2D2A4A"), "sly", ("cap", "#FFC93C"),
     [], "wrench", "Gus can mend any tractor with a spanner, a song and a second spanner.",
     "Gus arregla cualquier tractor con una llave inglesa, una canción y otra llave inglesa.",
     "غاس تمبلر", "يصلح غاس أي جرّار بمفتاح ربط وأغنية ومفتاح ربط ثانٍ."),
    ("Clementine Pye", "round", 3, "bun", "grey", "#F2545B", ("skirt", "#FFF8EC"), "smile", ("scarf", "#FFC93C"),
     ["glasses"], "pie", "Aunt Clementine bakes a pie for every birthday in the village, the cats' included.",
     "La tía Clementine hornea una tarta para cada cumpleaños del pueblo, incluidos los de los gatos.",
     "كليمنتين باي", "تخبز العمّة كليمنتين فطيرة لكل عيد ميلاد في القرية، حتى أعياد القطط."),
    ("Sol Harrow", "slim", 4, "curly", "dark", "#D9A46F", ("trousers", "#0E8A82"), "smile", ("straw", "#E8C26A"), [],
     "broom", "Sol builds scarecrows so friendly that the crows come round for tea.",
     "Sol construye espantapájaros tan simpáticos que los cuervos vienen a tomar el té.",
     "سول هارو", "يصنع سول فزّاعات ودودة جدًا حتى إن الغربان تزورها لشرب الشاي."),
    ("Ada Wick", "regular", 1, "long", "ink", "#6C54E0", ("skirt", "#2D2A4A"), "neutral", None, [], "lantern",
     "Ada makes candles that smell of rain, warm toast and Tuesday afternoons.",
     "Ada hace velas que huelen a lluvia, a pan tostado y a tarde de martes.",
     "آدا ويك", "تصنع آدا شموعًا برائحة المطر والخبز المحمّص وعصر يوم الثلاثاء."),
    ("Holt Ferris", "regular", 2, "short", "brown", "#F28C3C", ("trousers", "#D9A46F"), "neutral",
     ("ranger", "#D9A46F"), ["moustache"], "telescope",
     "Ranger Holt can tell a fox from a fern at a hundred paces, even in fog.",
     "El guardabosques Holt distingue un zorro de un helecho a cien pasos, incluso con niebla.",
     "هولت فيريس", "يميّز الحارس هولت الثعلب من السرخس على بعد مئة خطوة، حتى في الضباب."),
    ("Wren Ashby", "child", 4, "curly", "ink", "#FFC93C", ("trousers", "#6C54E0"), "surprised",
     ("beanie", "#0E8A82"), [], "magnifier", "Wren has spotted two hundred birds and one very surprised owl.",
     "Wren ha avistado doscientos pájaros y un búho muy sorprendido.",
     "رين آشبي", "رصدت رين مئتي طائر وبومة واحدة مندهشة جدًا."),
    ("Barnaby Moss", "round", 0, "bald", "white", "#0E8A82", ("trousers", "#D9A46F"), "smile", None, ["beard"],
     "cane", "Old Barnaby carves wooden ducks so lifelike that real ducks ask them the way.",
     "El viejo Barnaby talla patos de madera tan reales que los patos de verdad les preguntan el camino.",
     "بارنابي موس", "ينحت العجوز بارنابي بطًّا خشبيًا حقيقيًا لدرجة أن البط يسأله عن الطريق."),
    ("Fern Talbot", "slim", 3, "bun", "auburn", "#F2545B", ("skirt", "#F7B5C8"), "smile", None, ["glasses"],
     "basket", "Fern knows which mushrooms are for soup and which are only for looking at.",
     "Fern sabe qué setas son para la sopa y cuáles son solo para mirar.",
     "فيرن تالبوت", "تعرف فيرن أي الفطر يصلح للحساء، وأيّه للنظر فقط."),
    ("Milo Brambleton", "child", 1, "short", "brown", "#0E8A82", ("trousers", "#D9A46F"), "smile",
     ("cap", "#8FD083"), [], "compass", "Milo always knows where north is, even on the days he is lost.",
     "Milo siempre sabe dónde está el norte, incluso los días en que se pierde.",
     "ميلو برامبلتون", "يعرف ميلو دائمًا أين الشمال، حتى في الأيام التي يضيع فيها."),
    ("Juniper Vale", "regular", 4, "long", "dark", "#6C54E0", ("skirt", "#FFC93C"), "neutral", ("scarf", "#8FD083"),
     [], "mug", "Juniper's tea cures hiccups, grumpiness and most Monday mornings.",
     "El té de Juniper cura el hipo, el mal humor y casi todos los lunes por la mañana.",
     "جونيبر فيل", "شاي جونيبر يشفي الحازوقة والنكد ومعظم صباحات الإثنين."),
    ("Otto Kettle", "round", 1, "curly", "auburn", "#F2545B", ("trousers", "#2D2A4A"), "smile",
     ("beanie", "#FFC93C"), ["beard"], "spade", "Otto plants two trees for every one that falls, and names them all.",
     "Otto planta dos árboles por cada uno que cae, y les pone nombre a todos.",
     "أوتو كيتل", "يزرع أوتو شجرتين مقابل كل شجرة تسقط، ويسمّيها كلها."),
    ("Lumi Sparrow", "slim", 0, "long", "white", "#CDEBFA", ("skirt", "#6C54E0"), "sly", None, [], "book",
     "Lumi tells campfire stories that stop just before the scary part.",
     "Lumi cuenta historias junto al fuego que se detienen justo antes de la parte que da miedo.",
     "لومي سبارو", "تروي لومي حكايات حول النار تتوقف قبل الجزء المخيف تمامًا."),
    ("Rosalind Crumb", "regular", 2, "bun", "brown", "#FFC93C", ("skirt", "#F2545B"), "smile", ("scarf", "#6C54E0"),
     [], "basket", "Rosalind picks apples from the top branches, where she says they taste of sky.",
     "Rosalind recoge manzanas de las ramas más altas, donde dice que saben a cielo.",
     "روزاليند كرَمب", "تقطف روزاليند التفاح من أعلى الأغصان، وتقول إن طعمه هناك مثل السماء."),
    ("Percy Gale", "slim", 1, "short", "grey", "#0E8A82", ("trousers", "#2D2A4A"), "surprised", None, ["glasses"],
     "umbrella", "Percy forecasts the weather with a wet finger and is right one day in three.",
     "Percy predice el tiempo con un dedo mojado y acierta un día de cada tres.",
     "بيرسي غيل", "يتنبأ بيرسي بالطقس بإصبع مبلول، ويصيب يومًا من كل ثلاثة."),
    ("Tilly Pumpkin", "child", 3, "curly", "auburn", "#F2545B", ("trousers", "#6C54E0"), "smile",
     ("beanie", "#6C54E0"), ["freckles"], "pumpkin",
     "Tilly grew a pumpkin so big that the whole village carved it together.",
     "Tilly cultivó una calabaza tan grande que todo el pueblo la talló a la vez.",
     "تيلي بمبكن", "زرعت تيلي يقطينة ضخمة حتى إن القرية كلها نحتتها معًا."),
    ("Mortimer Leaf", "slim", 2, "short", "ink", "#D9A46F", ("trousers", "#6C54E0"), "neutral",
     ("tophat", "#6C54E0"), [], "broom", "Mortimer sweeps up the autumn leaves and sorts them into rainbows.",
     "Mortimer barre las hojas de otoño y las ordena en arcoíris.",
     "مورتيمر ليف", "يكنس مورتيمر أوراق الخريف ويرتبها على شكل أقواس قزح."),
    ("Greta Loom", "round", 0, "bun", "white", "#6C54E0", ("skirt", "#2D2A4A"), "smile", None, ["glasses"], "yarn",
     "Greta knits scarves so long that three friends can wear one at once.",
     "Greta teje bufandas tan largas que tres amigos pueden llevar una a la vez.",
     "غريتا لوم", "تحيك غريتا أوشحة طويلة جدًا يستطيع ثلاثة أصدقاء ارتداء واحد منها معًا."),
    ("Felix Hart", "regular", 5, "short", "ink", "#FFC93C", ("trousers", "#0E8A82"), "smile", None, [], "bell",
     "Felix rings the town bell every hour, and on his birthday every minute.",
     "Felix toca la campana del pueblo cada hora, y en su cumpleaños cada minuto.",
     "فيليكس هارت", "يقرع فيليكس جرس البلدة كل ساعة، وفي عيد ميلاده كل دقيقة."),
    ("Cora Nettle", "slim", 1, "long", "brown", "#4F86C6", ("skirt", "#D9A46F"), "sly", None, ["glasses"], "book",
     "Cora has read every book in her library, a few of them upside down.",
     "Cora ha leído todos los libros de su biblioteca, algunos al revés.",
     "كورا نيتل", "قرأت كورا كل كتاب في مكتبتها، وبعضها مقلوبًا."),
    ("Sam Tinker", "child", 2, "short", "ink", "#CDEBFA", ("trousers", "#2D2A4A"), "surprised",
     ("goggles", "#2D2A4A"), [], "wrench", "Sam invented a machine that ties shoelaces; now it only needs shoes.",
     "Sam inventó una máquina que ata cordones; ahora solo le faltan zapatos.",
     "سام تينكر", "اخترع سام آلة تربط أربطة الأحذية، والآن تنقصها الأحذية فقط."),
    ("Zara Dune", "regular", 3, "long", "ink", "#FFF8EC", ("trousers", "#D9A46F"), "smile", ("straw", "#D9A46F"), [],
     "map", "Zara drew the first map of the dunes; the wind has redrawn it every night since.",
     "Zara dibujó el primer mapa de las dunas; el viento lo ha redibujado cada noche desde entonces.",
     "زارا ديون", "رسمت زارا أول خريطة للكثبان، ومنذ ذلك الحين تعيد الريح رسمها كل ليلة."),
    ("Omar Sandiford", "round", 4, "short", "ink", "#0E8A82", ("trousers", "#FFF8EC"), "smile",
     ("scarf", "#FFF8EC"), ["moustache"], "mug", "Omar's camel is called Biscuit and is not at all fond of biscuits.",
     "El camello de Omar se llama Galleta y no le gustan nada las galletas.",
     "عمر سانديفورد", "جمل عمر اسمه بسكويت، ولا يحب البسكويت أبدًا."),
    ("Nadia Starling", "slim", 2, "bun", "dark", "#6C54E0", ("skirt", "#2D2A4A"), "surprised",
     ("scarf", "#0E8A82"), [], "telescope", "Nadia has named a star after each of her eleven cousins.",
     "Nadia le ha puesto a una estrella el nombre de cada uno de sus once primos.",
     "نادية ستارلينغ", "أطلقت نادية اسم كل واحد من أبناء عمومتها الأحد عشر على نجمة."),
    ("Rafi Cactus", "child", 4, "curly", "ink", "#FFC93C", ("trousers", "#0E8A82"), "smile", ("cap", "#0E8A82"), [],
     "flower", "Rafi waters his cactus once a month and talks to it every day.",
     "Rafi riega su cactus una vez al mes y le habla todos los días.",
     "رافي كاكتوس", "يسقي رافي صبّارته مرة في الشهر ويحدّثها كل يوم."),
    ("Ines Quarry", "regular", 1, "bun", "brown", "#D9A46F", ("trousers", "#0E8A82"), "neutral",
     ("ranger", "#E8C26A"), ["glasses"], "magnifier",
     "Professor Ines dug up a honey pot three thousand years old and still sticky.",
     "La profesora Inés desenterró un tarro de miel de tres mil años que todavía se pega.",
     "إينِس كواري", "عثرت البروفيسورة إينِس على جرة عسل عمرها ثلاثة آلاف عام وما زالت لزجة."),
    ("Kasim Brass", "round", 3, "short", "ink", "#F2545B", ("trousers", "#2D2A4A"), "sly", None, ["moustache"],
     "lantern", "Kasim polishes every lamp he sells, just in case something lives inside.",
     "Kasim pule cada lámpara que vende, por si acaso vive algo dentro.",
     "قاسم براس", "يلمّع قاسم كل مصباح يبيعه، تحسّبًا لوجود أحد يسكنه."),
    ("Leyla Mirage", "child", 2, "long", "ink", "#F2545B", ("skirt", "#FFC93C"), "smile", ("scarf", "#6C54E0"), [],
     "icecream", "Leyla eats her ice cream very fast, because the desert is faster.",
     "Leyla se come el helado muy deprisa, porque el desierto es más rápido.",
     "ليلى ميراج", "تأكل ليلى المثلجات بسرعة كبيرة، لأن الصحراء أسرع منها."),
    ("Bo Sundial", "slim", 0, "bald", "grey", "#CDEBFA", ("trousers", "#6C54E0"), "neutral", None,
     ["glasses", "beard"], "compass", "Bo's clocks all tick together, except the cuckoo, which keeps its own time.",
     "Los relojes de Bo hacen tictac a la vez, menos el de cuco, que va a su aire.",
     "بو صنديال", "تدقّ ساعات بو كلها معًا، إلا ساعة الوقواق فلها توقيتها الخاص."),
    ("Marina Shell", "regular", 2, "long", "blond", "#F2545B", ("trousers", "#FFF8EC"), "smile", ("cap", "#FFFFFF"),
     [], "umbrella", "Lifeguard Marina has never lost a swimmer, only a great many sunglasses.",
     "La socorrista Marina nunca ha perdido a un bañista, solo montones de gafas de sol.",
     "مارينا شِل", "لم تفقد المنقذة مارينا سبّاحًا قط، بل الكثير من النظارات الشمسية فقط."),
    ("Eli Barnacle", "round", 1, "short", "white", "#2D2A4A", ("trousers", "#FFF8EC"), "smile",
     ("captain", "#FFFFFF"), ["beard"], "telescope",
     "Captain Eli has sailed round the bay so often that the gulls salute him.",
     "El capitán Eli ha navegado tantas veces por la bahía que las gaviotas lo saludan.",
     "إيلاي بارنكل", "أبحر القبطان إيلاي حول الخليج مرات كثيرة حتى صارت النوارس تحيّيه."),
    ("Coral Fin", "child", 5, "curly", "ink", "#F28C3C", ("skirt", "#0E8A82"), "surprised", ("straw", "#FFF1D2"), [],
     "spade", "Coral's sandcastles have towers, moats and once a drawbridge that really worked.",
     "Los castillos de arena de Coral tienen torres, fosos y una vez un puente levadizo que funcionaba.",
     "كورال فِن", "لقلاع كورال الرملية أبراج وخنادق، ومرة جسر متحرك يعمل فعلًا."),
    ("Desmond Wave", "regular", 4, "short", "grey", "#FFC93C", ("trousers", "#2D2A4A"), "smile",
     ("beanie", "#0E8A82"), ["beard"], "rod", "Desmond catches a fish, tells it a joke and lets it go.",
     "Desmond pesca un pez, le cuenta un chiste y lo suelta.",
     "ديزموند ويف", "يصطاد ديزموند سمكة، ويحكي لها نكتة، ثم يطلقها."),
    ("Pearl Gully", "round", 0, "curly", "blond", "#CDEBFA", ("skirt", "#F2545B"), "smile", ("straw", "#E8C26A"), [],
     "basket", "Pearl keeps every shell she finds and listens to the loudest ones first.",
     "Pearl guarda cada concha que encuentra y escucha primero las que suenan más fuerte.",
     "بيرل غَلي", "تحتفظ بيرل بكل صدفة تجدها، وتستمع إلى أعلاها صوتًا أولًا."),
    ("Hugo Tide", "slim", 3, "short", "dark", "#0E8A82", ("trousers", "#D9A46F"), "neutral", ("beanie", "#2D2A4A"),
     ["beard"], "lantern", "Hugo lights the lighthouse at dusk and says goodnight to every ship.",
     "Hugo enciende el faro al anochecer y le da las buenas noches a cada barco.",
     "هوغو تايد", "يضيء هوغو المنارة عند الغسق، ويقول تصبحين على خير لكل سفينة."),
    ("Suki Reef", "slim", 1, "bun", "ink", "#6C54E0", ("trousers", "#0E8A82"), "smile", ("goggles", "#2D2A4A"), [],
     "camera", "Suki photographs fish, who always turn to show their good side.",
     "Suki fotografía peces, que siempre se giran para enseñar su mejor lado.",
     "سوكي ريف", "تصوّر سوكي الأسماك، فتلتفت دائمًا لتُظهر جانبها الأجمل."),
    ("Lorenzo Gelato", "round", 2, "short", "ink", "#FFF8EC", ("trousers", "#F2545B"), "smile", ("chef", "#FFFFFF"),
     ["moustache"], "icecream", "Lorenzo has invented forty flavours; the favourite is still vanilla.",
     "Lorenzo ha inventado cuarenta sabores; el favorito sigue siendo la vainilla.",
     "لورنزو جيلاتو", "ابتكر لورنزو أربعين نكهة، وما زالت الفانيليا هي المفضلة."),
    ("Ingrid Frost", "slim", 0, "long", "blond", "#F2545B", ("trousers", "#2D2A4A"), "smile", ("beanie", "#FFF8EC"),
     [], "snowball", "Ingrid teaches skiing to anyone brave enough, and to anyone who isn't.",
     "Ingrid enseña a esquiar a cualquiera que sea valiente, y a quien no lo sea también.",
     "إنغريد فروست", "تعلّم إنغريد التزلج لكل شجاع، ولمن ليس شجاعًا أيضًا."),
    ("Tomas Pines", "regular", 1, "curly", "brown", "#0E8A82", ("trousers", "#D9A46F"), "smile",
     ("beanie", "#F2545B"), [], "mug", "Tomas keeps a mug of cocoa for everyone who reaches the top of his hill.",
     "Tomás guarda una taza de cacao para todo el que llega a la cima de su colina.",
     "توماس باينز", "يحتفظ توماس بكوب كاكاو لكل من يصل إلى قمة تلّته."),
    ("Elin Drift", "child", 0, "bun", "auburn", "#6C54E0", ("skirt", "#CDEBFA"), "sly", ("earmuffs", "#F2545B"),
     ["freckles"], "snowball", "Elin builds snowmen with carrot noses and very stern eyebrows.",
     "Elin hace muñecos de nieve con nariz de zanahoria y cejas muy serias.",
     "إيلين دريفت", "تبني إيلين رجال ثلج بأنوف من الجزر وحواجب صارمة جدًا."),
    ("Magnus Berg", "round", 2, "bald", "white", "#CDEBFA", ("trousers", "#2D2A4A"), "neutral", None, ["beard"],
     "lantern", "Magnus carves ice so clear that the fish beneath can read his signature.",
     "Magnus talla un hielo tan claro que los peces de debajo pueden leer su firma.",
     "ماغنوس بيرغ", "ينحت ماغنوس جليدًا صافيًا حتى تستطيع الأسماك تحته قراءة توقيعه."),
    ("Sigrid Northwind", "regular", 3, "long", "white", "#0E8A82", ("trousers", "#2D2A4A"), "smile",
     ("beanie", "#6C54E0"), [], "map", "Sigrid's dogs pull her sled, and she carries all their toys.",
     "Los perros de Sigrid tiran de su trineo, y ella lleva todos sus juguetes.",
     "سيغريد نورثويند", "تجرّ كلاب سيغريد زلاجتها، وهي تحمل لها كل ألعابها."),
    ("Pavel Snowberry", "round", 0, "short", "auburn", "#F2545B", ("trousers", "#6C54E0"), "smile",
     ("earmuffs", "#FFC93C"), ["moustache"], "mug",
     "Pavel's cocoa stall is the warmest place in the valley, and the most crowded.",
     "El puesto de cacao de Pavel es el sitio más cálido del valle, y el más lleno.",
     "بافل سنوبيري", "كشك الكاكاو لدى بافل أدفأ مكان في الوادي، وأكثرها ازدحامًا."),
    ("Anya Glimmer", "slim", 4, "bun", "ink", "#6C54E0", ("skirt", "#0E8A82"), "surprised", ("scarf", "#CDEBFA"), [],
     "telescope", "Anya waits up all winter for the green lights in the sky, and waves when they come.",
     "Anya pasa el invierno despierta esperando las luces verdes del cielo, y las saluda cuando llegan.",
     "آنيا غليمر", "تسهر آنيا طوال الشتاء تنتظر الأضواء الخضراء في السماء، وتلوّح لها حين تأتي."),
    ("Bjorn Kettlewell", "round", 1, "short", "grey", "#4F86C6", ("trousers", "#D9A46F"), "smile",
     ("beanie", "#2D2A4A"), ["beard"], "book", "Bjorn's stories are so long that they have chapters for lunch.",
     "Las historias de Bjorn son tan largas que tienen capítulos para el almuerzo.",
     "بيورن كيتلويل", "قصص بيورن طويلة جدًا حتى إن لها فصولًا مخصّصة للغداء."),
    ("Iris Thornbury", "slim", 2, "long", "auburn", "#F28C3C", ("skirt", "#6C54E0"), "smile", None, ["glasses"],
     "flower", "Iris has found a flower that only opens when someone sings to it.",
     "Iris ha encontrado una flor que solo se abre cuando alguien le canta.",
     "آيريس ثورنبري", "وجدت آيريس زهرة لا تتفتح إلا حين يغني لها أحد."),
    ("Caspar Owlet", "regular", 4, "short", "ink", "#2D2A4A", ("trousers", "#6C54E0"), "sly", ("cap", "#2D2A4A"), [],
     "lantern", "Caspar keeps watch at night and knows every owl by its hoot.",
     "Caspar vigila de noche y reconoce a cada búho por su ulular.",
     "كاسبر أوليت", "يحرس كاسبر في الليل، ويعرف كل بومة من نعيقها."),
    ("Maple Rusk", "child", 1, "long", "brown", "#F2545B", ("skirt", "#FFC93C"), "smile", ("beanie", "#8FD083"),
     [], "basket", "Maple collects acorns for the squirrels, who have started to expect it.",
     "Maple recoge bellotas para las ardillas, que ya se han acostumbrado.",
     "مابل رَسك", "تجمع مابل البلّوط للسناجب، وقد صارت السناجب تنتظره."),
    ("Rowan Gladstone", "round", 5, "short", "ink", "#FFC93C", ("trousers", "#0E8A82"), "smile",
     ("hardhat", "#FFC93C"), ["beard"], "wrench", "Rowan built the forest bridge without a single nail that squeaks.",
     "Rowan construyó el puente del bosque sin un solo clavo que chirríe.",
     "روان غلادستون", "بنى روان جسر الغابة دون مسمار واحد يصرّ."),
    ("Beatrix Hollyhock", "regular", 0, "bun", "auburn", "#F2545B", ("skirt", "#F7B5C8"), "smile",
     ("flowers", "#FFFFFF"), [], "flower", "Beatrix sells flowers that match your mood, even the grumpy ones.",
     "Beatrix vende flores que combinan con tu humor, incluso con el gruñón.",
     "بياتريكس هوليهوك", "تبيع بياتريكس زهورًا تناسب مزاجك، حتى المزاج العابس."),
    ("Quentin Puddle", "slim", 3, "short", "brown", "#FFC93C", ("trousers", "#0E8A82"), "surprised", None,
     ["glasses"], "umbrella", "Quentin studies puddles and has found the deepest one in the county.",
     "Quentin estudia los charcos y ha encontrado el más profundo de la comarca.",
     "كوينتن بادل", "يدرس كوينتن البِرَك، وقد وجد أعمق بركة في المقاطعة."),
    ("Lottie Breeze", "child", 3, "long", "ink", "#6C54E0", ("skirt", "#F2545B"), "smile", None, [], "kite",
     "Lottie's kite once flew so high that it came back with a snowflake.",
     "La cometa de Lottie voló una vez tan alto que volvió con un copo de nieve.",
     "لوتي بريز", "طارت طائرة لوتي الورقية مرة عاليًا جدًا حتى عادت ومعها ندفة ثلج."),
    ("Edmund Button", "slim", 1, "short", "grey", "#6C54E0", ("trousers", "#2D2A4A"), "neutral",
     ("tophat", "#2D2A4A"), ["glasses", "moustache"], "yarn", "Edmund the tailor can sew a button on in the dark.",
     "Edmund el sastre sabe coser un botón a oscuras.",
     "إدموند باتن", "يستطيع الخيّاط إدموند أن يخيط زرًّا في الظلام."),
    ("Dara Clover", "regular", 5, "curly", "ink", "#4F86C6", ("skirt", "#FFF8EC"), "smile", ("straw", "#E8C26A"), [],
     "basket", "Dara lays the best picnic on the hill and always brings one spare sandwich.",
     "Dara prepara el mejor pícnic de la colina y siempre trae un bocadillo de sobra.",
     "دارا كلوفر", "تعدّ دارا أفضل نزهة على التلة، وتحضر دائمًا شطيرة إضافية."),
    ("Hamish Turnip", "round", 1, "curly", "auburn", "#0E8A82", ("trousers", "#D9A46F"), "smile",
     ("straw", "#E8C26A"), ["beard"], "spade", "Hamish grew a turnip shaped exactly like his uncle.",
     "Hamish cultivó un nabo con la forma exacta de su tío.",
     "هاميش تيرنِب", "زرع هاميش لفتة تشبه عمّه تمامًا."),
    ("Mabel Churn", "round", 2, "bun", "brown", "#FFF8EC", ("skirt", "#0E8A82"), "smile", ("scarf", "#F2545B"), [],
     "mug", "Mabel makes a cheese so mild that mice bring it flowers.",
     "Mabel hace un queso tan suave que los ratones le traen flores.",
     "مابِل تشيرن", "تصنع مابِل جبنًا لطيفًا جدًا حتى إن الفئران تهديها الزهور."),
    ("Ned Haystack", "child", 0, "short", "blond", "#F2545B", ("trousers", "#0E8A82"), "sly", ("cap", "#FFC93C"),
     ["freckles"], "balloon", "Ned has hidden in the haystack so often that the hay knows his name.",
     "Ned se ha escondido tantas veces en el pajar que la paja ya sabe su nombre.",
     "نِد هايستاك", "اختبأ نِد في كومة القش مرات كثيرة حتى صار القش يعرف اسمه."),
    ("Florence Mill", "slim", 4, "long", "ink", "#FFC93C", ("skirt", "#6C54E0"), "smile", ("scarf", "#FFF8EC"), [],
     "bread", "Florence runs the windmill and can tell the wind's mood from the flour.",
     "Florence lleva el molino y sabe el humor del viento por la harina.",
     "فلورنس ميل", "تدير فلورنس طاحونة الهواء، وتعرف مزاج الريح من الطحين."),
    ("Arlo Weathervane", "regular", 2, "short", "dark", "#0E8A82", ("trousers", "#2D2A4A"), "surprised",
     ("hardhat", "#FFC93C"), [], "wrench", "Arlo fixes rooftops and has shaken hands with every weathercock.",
     "Arlo arregla tejados y ha estrechado la mano de cada veleta.",
     "آرلو ويذرفين", "يصلح آرلو الأسطح، وقد صافح كل ديك رياح فوقها."),
    ("Yuki Lantern", "slim", 0, "bun", "ink", "#F2545B", ("skirt", "#2D2A4A"), "smile", ("earmuffs", "#FFF8EC"), [],
     "lantern", "Yuki makes paper lanterns that float up the mountain on winter nights.",
     "Yuki hace farolillos de papel que suben flotando por la montaña en las noches de invierno.",
     "يوكي لانترن", "تصنع يوكي فوانيس ورقية تطفو صاعدة الجبل في ليالي الشتاء."),
    ("Gideon Summit", "regular", 3, "short", "brown", "#F2545B", ("trousers", "#2D2A4A"), "neutral",
     ("beanie", "#FFC93C"), ["beard"], "map", "Gideon has guided climbers to the peak a hundred times and still stops at the view.",
     "Gideon ha guiado a escaladores a la cima cien veces y aún se detiene a mirar el paisaje.",
     "غيديون سَمِت", "قاد غيديون المتسلقين إلى القمة مئة مرة، وما زال يتوقف ليتأمل المنظر."),
    ("Noor Starglass", "child", 4, "long", "ink", "#6C54E0", ("trousers", "#CDEBFA"), "surprised",
     ("beanie", "#FFF8EC"), [], "telescope", "Noor found a new comet and named it after her grandmother's cat.",
     "Noor descubrió un cometa nuevo y le puso el nombre del gato de su abuela.",
     "نور ستارغلاس", "اكتشفت نور مذنّبًا جديدًا، وسمّته باسم قطة جدّتها."),
    ("Winifred Hearth", "round", 1, "bun", "grey", "#F2545B", ("skirt", "#F7B5C8"), "smile", None, ["glasses"], "mug",
     "Winifred runs the inn at the top of the road, with a fire that never goes out.",
     "Winifred lleva la posada del final del camino, con un fuego que nunca se apaga.",
     "وينيفريد هارث", "تدير وينيفريد النُّزل في آخر الطريق، بنار لا تنطفئ أبدًا."),
    ("Aurelio Crest", "slim", 2, "bald", "white", "#6C54E0", ("trousers", "#2D2A4A"), "sly", ("wizard", "#6C54E0"),
     ["beard"], "map", "Aurelio drew this whole map, and left the last road blank for you.",
     "Aurelio dibujó todo este mapa y dejó el último camino en blanco para ti.",
     "أوريليو كريست", "رسم أوريليو هذه الخريطة كلها، وترك الطريق الأخير فارغًا لك."),
]


def figure(c, holding=True):
    name, build, skin, hair, hair_colour, shirt, (legwear, leg_colour), mood, headwear, extras, held = c[:11]
    skin_colour = SKINS[skin]
    hair_tint = HAIRS[hair_colour]
    child = build == "child"
    suffix = "-child" if child else ""
    body = [part("shadow"), part(f"body-{build}", skin_colour), part(f"{legwear}{suffix}", leg_colour),
            part(f"shoes{suffix}", INK), part(f"shirt-{build}", shirt)]
    head = [part("head", skin_colour), part(f"face-{mood}")]
    head.append(part("hair-bald") if hair == "bald" else part(f"hair-{hair}", hair_tint))
    for e in extras:
        head.append(extra(e, hair_tint))
    if headwear:
        head.append(hat(*headwear))
    held_svg = ""
    if held and holding:
        hx, hy = HANDS[build]
        scale = 0.9 if child else 1.25
        held_svg = f'<g transform="translate({hx} {hy}) scale({scale})">{prop(held)}</g>'
    head_svg = "\n".join(head)
    if child:
        head_svg = f'<g transform="translate(0 115)">{head_svg}</g>'
    return "\n".join(body) + "\n" + head_svg + "\n" + held_svg


def svg(inner, view_box):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{view_box}">\n{inner}\n</svg>\n')


def greyed(inner):
    return re.sub(r"#[0-9A-Fa-f]{6}", lambda m: grey(m.group(0).upper()), inner)


def language_block(lang):
    lines = ["# Map characters: written by tools/make-characters.py", "Prodigy_FirstTitle = " + {
        "en": "A new friend!", "es": "¡Un nuevo amigo!", "ar": "صديق جديد!"}[lang], "Prodigy_RegularTitle = " + {
        "en": "An old friend", "es": "Un viejo amigo", "ar": "صديق قديم"}[lang], "Prodigy_Continue = " + {
        "en": "Continue", "es": "Continuar", "ar": "متابعة"}[lang], "Prodigy_Met = " + {
        "en": "Met on the road", "es": "Encontrado en el camino", "ar": "التقيته على الطريق"}[lang]]
    for i, c in enumerate(C):
        key = f"Prodigy{i + 1:02d}"
        name = c[13] if lang == "ar" else c[0]
        text = {"en": c[11], "es": c[12], "ar": c[14]}[lang]
        lines.append(f"{key}Name = {name}")
        lines.append(f"{key} = {text}")
    lines.append("# End of map characters")
    return "\n".join(lines) + "\n"


def write_language(lang):
    path = LANGUAGES / f"{lang}.txt"
    text = path.read_text()
    block = language_block(lang)
    pattern = re.compile(r"# Map characters: written by tools/make-characters.py\n.*?# End of map characters\n", re.S)
    if pattern.search(text):
        text = pattern.sub(lambda _: block, text)
    else:
        text = text.rstrip("\n") + "\n" + block
    path.write_text(text)


def main():
    assert len(C) == 75, len(C)
    assert len({c[0] for c in C}) == len(C), "names must be distinct"
    ART.mkdir(parents=True, exist_ok=True)
    TEMPLATES.mkdir(parents=True, exist_ok=True)
    config = ["# The 75 characters of the map in map order, one for every five levels: written by",
              "# tools/make-characters.py; edit the script, not this file.", "Characters:"]
    for i, c in enumerate(C):
        number = f"{i + 1:02d}"
        inner = figure(c)
        child = c[1] == "child"
        (ART / f"{number}.svg").write_text(svg(inner, "-40 -40 380 640"))
        (ART / f"{number}-grey.svg").write_text(svg(greyed(inner), "-40 -40 380 640"))
        # The portrait is head and shoulders, without what the figure holds.
        portrait = figure(c, holding=False)
        (ART / f"{number}-portrait.svg").write_text(svg(portrait, "0 100 300 300" if child else "-10 -20 320 320"))
        key = f"Prodigy{number}"
        (TEMPLATES / f"{number}.yaml").write_text(
            f"# {c[0]}: written by tools/make-characters.py.\n"
            f"size: [150, 253]\n"
            f"MapCharacterController: {{passive: Passive, active: Active, InfoCardKeys: [{key}]}}\n"
            f"children:\n"
            f"  - Passive: {{stretch: true, picture: \"art:characters/{number}-grey.svg\"}}\n"
            f"    Image: {{alphaHitThreshold: 0.5}}\n"
            f"  - Active: {{stretch: true, picture: \"art:characters/{number}.svg\"}}\n"
            f"    Image: {{alphaHitThreshold: 0.5}}\n")
        config.append(f"  - {{CharacterIndex: {i}, CharacterPath: characters/{number}, InfoCardKey: {key}, "
                      f"CharacterSprite: \"art:characters/{number}-portrait\"}}")
    CONFIG.write_text("\n".join(config) + "\n")
    for lang in ("en", "es", "ar"):
        write_language(lang)


if __name__ == "__main__":
    main()
