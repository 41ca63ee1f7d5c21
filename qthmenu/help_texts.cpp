// The help texts. Prose in white on black, credit blocks, the heading and
// the option list in green on black. Instruction paragraphs indent their
// first line by 5 blanks and the rest by 2.
#include <array>
#include <string_view>

#include "editions/edition.hpp"
#include "editions/joined_text.hpp"
#include "qthmenu/help_pages.hpp"

namespace qthmenu {

namespace {

// Each line of the six pages uses one of these two pairs. Both have background 0, so an empty line
// looks the same in either.
constexpr ColourPair prose = colours::prose;
// The same pair with which showHelpPages clears the screen before the instructions.
constexpr ColourPair green = colours::credit;

// The lines that name the edition's version, around its version text.
constexpr std::string_view version = editions::MenuEdition::versionText;
// The title and credit lines are joined from constants because joinedText takes its pieces as
// template arguments, which must be known at compile time. The pieces bring their own spacing: the
// blank at the end of this one is what separates the name from the version.
constexpr std::string_view page1TitleStart = "                 RADIO BEAM POINTER ";
constexpr std::string_view page1TitleEnd = "  -  edizione a menu";
constexpr std::string_view page2TitleStart = "                  Radio Beam Pointer ";
constexpr std::string_view page2TitleEnd = " - edizione a menu";
constexpr std::string_view page6CreditStart = "         Radio Beam Pointer ";
// Starts with the comma and no blank, so that the comma stands directly after the version.
constexpr std::string_view page6CreditEnd = ", edizione a menu: software libero";

// Fills all 24 rows above the footer. The line end after the last line scrolls the page, and the
// row lost is the empty first line; the title, written on row 8, ends on row 7. Text in the first
// line would vanish before it could be read, and a 25th line would scroll away the opening
// sentence as well. The accented letters take more than one byte in UTF-8, so the size of a text
// is not its width in columns.
constexpr std::array<HelpLine, 24> page1{{
    {prose, ""},
    {prose, " Questo programma calcola il puntamento delle antenne fra due corrispondenti,"},
    {prose, " il QRB e l'orizzonte radio, con il raggio terrestre preso pari a 4/3 di"},
    {prose, " quello reale per tener conto della rifrazione atmosferica. Pensato per l'uso"},
    {prose, " nelle microonde, vale su tutta la superficie terrestre ed è destinato"},
    {prose, " esclusivamente a scopi radioamatoriali."},
    {prose, ""},
    {green, editions::joinedText<page1TitleStart, version, page1TitleEnd>},
    {green, ""},
    {green, "        Calcola QRB, azimut e orizzonte radio fra due stazioni"},
    {green, "        radioamatoriali a partire dai loro WW Locator, in singola precisione."},
    {green, ""},
    {green, "        Il corrispondente si indica con il suo WW Locator oppure con le sue"},
    {green, "        coordinate geografiche; i risultati si possono anche stampare in una"},
    {green, "        tabella. Le pagine che seguono ne spiegano l'uso passo per passo."},
    {green, "        Scritto come software libero per la comunità radioamatoriale."},
    {prose, " Software libero con licenza MIT: chiunque può usarlo, copiarlo, modificarlo,"},
    {prose, " unirlo ad altri programmi, pubblicarlo, distribuirlo e venderlo, purché"},
    {prose, " l'avviso di copyright e di licenza accompagni ogni copia. Il programma è"},
    {prose, " fornito \"così com'è\", senza garanzia di alcun tipo, espressa o implicita."},
    {prose, " In nessun caso gli autori o i titolari del copyright rispondono di danni o"},
    {prose, " di altre pretese derivanti dal programma o dal suo uso. Controllate sempre"},
    {prose, " i risultati prima di affidarvi ad essi per il puntamento delle antenne."},
    {prose, ""},
}};

// Must stay the second page, since showHelpPages clears the screen in the heading colours just
// before index 1. The array size has to follow the number of lines: too small a size does not
// compile, while too large a one adds empty lines in colour pair 0, 0, which still take up rows.
// The sixth character that ends the locator entry is locatorLength in runLocatorField, so the two
// change together.
constexpr std::array<HelpLine, 19> page2{{
    {green, ""},
    {green, "                ISTRUZIONI PER L' USO DEL PROGRAMMA QTHMENU"},
    {green, editions::joinedText<page2TitleStart, version, page2TitleEnd>},
    {green, "             software libero con licenza MIT, senza alcuna garanzia"},
    {green, ""},
    {green, "                                 ***   ***"},
    {green, ""},
    {prose, "     Il programma calcola il puntamento delle antenne fra due corrispondenti."},
    {prose, "  Nato soprattutto per il lavoro in microonde, può essere usato allo stesso"},
    {prose, "  modo in tutto il mondo e anche sulle bande HF."},
    {prose, ""},
    {prose, "     Sua particolarità è il puntamento in azimut per entrambi i corrispondenti,"},
    {prose, "  ricavato dai loro WW Locator oppure dalle coordinate geografiche del"},
    {prose, "  corrispondente."},
    {prose, ""},
    {prose, "     All'avvio viene chiesto il proprio WW Locator; l'immissione termina da"},
    {prose, "  sola al sesto carattere, senza bisogno di premere <ENTER>. I caratteri"},
    {prose, "  non ammessi vengono segnalati con un messaggio di errore e il Locator va"},
    {prose, "  scritto di nuovo."},
}};

// The rules for the altitude follow the code of the field: four digits are maximumDigits in
// runAltitudeField, so "1200" ends by itself while "350" waits for Enter. The zero that cancels is
// the case askCorrespondentAltitude handles by removing the boxes and clearing coverageWanted. The
// factor 4/3 is also named on page 1, so a change of it touches both pages.
constexpr std::array<HelpLine, 17> page3{{
    {prose, ""},
    {prose, "     Con un Locator valido il programma chiede se si vuole calcolare la"},
    {prose, "  tratta coperta (orizzonte radio). Il tasto 'S' prepara sullo schermo"},
    {prose, "  una finestra per questi dati; qualsiasi altro tasto annulla la richiesta"},
    {prose, "  e porta subito al menu delle opzioni."},
    {prose, ""},
    {prose, "     In caso affermativo viene chiesta la propria altitudine sul livello del"},
    {prose, "  mare (o sul piano del suolo). Il programma calcola poi i due orizzonti"},
    {prose, "  radio, che non coincidono con la portata ottica: la rifrazione atmosferica"},
    {prose, "  è messa in conto prendendo il raggio terrestre pari a 4/3 di quello"},
    {prose, "  reale."},
    {prose, ""},
    {prose, "     Un'altitudine di meno di quattro cifre si conferma con il tasto"},
    {prose, "  <ENTER>; un'altitudine di quattro cifre termina da sola, senza altri"},
    {prose, "  tasti. Alla domanda dell'altitudine '0' (zero) annulla la scelta: il"},
    {prose, "  riquadro delle altitudini scompare e la tratta coperta non viene più"},
    {prose, "  calcolata."},
}};

// The examples have to fit the layouts that runCoordinateField enforces. "45 04 30 N" has 10
// characters with blanks at 3, 6 and 9, as in latitudeLayout; "007 41 15 E" has 11 with blanks at
// 4, 7 and 10, as in longitudeLayout. That is why the leading zeros are required: "7 41 15 E"
// would be stopped at its second character, where a digit is due. With 23 lines the page ends on
// row 23 and does not scroll.
constexpr std::array<HelpLine, 23> page4{{
    {prose, ""},
    {prose, "     La schermata successiva propone queste opzioni:"},
    {prose, ""},
    {green, "                 1. WW LOCATOR"},
    {green, "                 2. COORDINATE GEOGRAFICHE"},
    {green, "                 3. CAMBIO WW LOCATOR"},
    {green, "                 4. FINE"},
    {prose, ""},
    {prose, "     L'opzione 1 calcola i puntamenti d'antenna partendo dal WW Locator del"},
    {prose, "  corrispondente."},
    {prose, ""},
    {prose, "     L'opzione 2 chiede le coordinate geografiche del corrispondente in"},
    {prose, "  gradi, primi e secondi, seguite da N o S per la latitudine e da E o W per"},
    {prose, "  la longitudine. Esempio di latitudine: 45 04 30 N; esempio di"},
    {prose, "  longitudine: 007 41 15 E."},
    {prose, ""},
    {prose, "     Ogni campo va scritto per intero, con lo zero davanti ai valori minori"},
    {prose, "  di 10 (5 primi si scrivono 05); i gradi di longitudine hanno sempre tre"},
    {prose, "  cifre (7 gradi si scrivono 007, 45 gradi 045). Per esempio 08 05 00 N"},
    {prose, "  per la latitudine e 012 30 09 W per la longitudine."},
    {prose, ""},
    {prose, "     I valori vanno separati con uno spazio; in caso contrario il programma"},
    {prose, "  segnala l'errore e il campo va scritto di nuovo."},
}};

// The paragraph on the centre of the smallest square describes what correspondentByCoordinates
// does: it encodes the typed point as a locator and hands only that to takeCorrespondent, so the
// exact seconds typed are not used for the path. The last paragraph rests on coverageWanted, which
// stays false after a zero until coverage is asked for again.
constexpr std::array<HelpLine, 22> page5{{
    {prose, ""},
    {prose, "     La latitudine, a nord o a sud dell'equatore, non può superare i 90"},
    {prose, "  gradi; la longitudine, a est o a ovest del meridiano di Greenwich, non può"},
    {prose, "  superare i 180 gradi."},
    {prose, ""},
    {prose, "     L'opzione 3 cambia il proprio WW Locator. Permette di simulare il"},
    {prose, "  puntamento reciproco di due altri corrispondenti, prendendo il posto di"},
    {prose, "  uno di loro. Serve anche a riavere il calcolo della tratta coperta dopo"},
    {prose, "  che era stato annullato: basta scrivere di nuovo il proprio WW Locator,"},
    {prose, "  rispondere 'S' alla domanda sulla tratta coperta e indicare la propria"},
    {prose, "  altitudine."},
    {prose, ""},
    {prose, "     Dopo l'opzione 1 o 2 le coordinate mostrate si riferiscono sempre al"},
    {prose, "  centro del quadratino più piccolo del WW Locator, anche quando con"},
    {prose, "  l'opzione 2 sono state scritte le coordinate precise del luogo: il"},
    {prose, "  programma trova il Locator che contiene il punto e calcola dal suo"},
    {prose, "  centro. Anche queste immissioni terminano da sole all'ultimo carattere,"},
    {prose, "  senza <ENTER>."},
    {prose, ""},
    {prose, "     Se è stata scelta la tratta coperta, viene chiesta l'altitudine del"},
    {prose, "  corrispondente; '0' (zero) la annulla, e da quel momento l'altitudine"},
    {prose, "  non viene più chiesta."},
}};

// The second value is the first turned by half a circle, with the sign chosen to stay within the
// compass: 30 is followed by 210, and 300 by 120. The closing credit is in the prose colours,
// unlike the title lines of pages 1 and 2, and takes its version from the same constant as they
// do.
constexpr std::array<HelpLine, 23> page6{{
    {prose, ""},
    {prose, "     Vengono poi mostrati i risultati: il QRB, l'orizzonte radio quando è"},
    {prose, "  stato chiesto, e i due azimut. L'azimut proprio è seguito da un secondo"},
    {prose, "  valore, il puntamento a +/- 180 gradi, cioè nella direzione opposta"},
    {prose, "  lungo lo stesso cerchio massimo."},
    {prose, ""},
    {prose, "     Così lo si può confrontare con il valore del corrispondente: una prova"},
    {prose, "  che la Terra non è piatta."},
    {prose, ""},
    {prose, "     A questo punto si può fare un altro calcolo con <SPAZIO>, oppure"},
    {prose, "  tornare al menu delle opzioni con <ESC>."},
    {prose, ""},
    {prose, "     L'opzione 4 termina il programma."},
    {prose, ""},
    {prose, "     Dopo la stesura di queste note sono state aggiunte la stampa dei"},
    {prose, "  risultati in una tabella e la possibilità di tornare al menu delle"},
    {prose, "  opzioni in ogni momento dell'immissione dei dati del corrispondente,"},
    {prose, "  premendo il tasto <ESC>."},
    {prose, ""},
    {prose, "                 Buon lavoro e buoni collegamenti in microonde!"},
    {prose, ""},
    {prose, editions::joinedText<page6CreditStart, version, page6CreditEnd>},
    {prose, "         con licenza MIT, fornito senza alcuna garanzia. 73!"},
}};

// The pages have different numbers of lines, so their arrays are different types; a span gives
// them one type without copying. The spans point into the arrays above, which must therefore keep
// static storage. The order here is the order of display. showHelpPages runs to the size of this
// array, so a further page needs only its entry and a larger count.
constexpr std::array<HelpPage, 6> pages{{
    {page1},
    {page2},
    {page3},
    {page4},
    {page5},
    {page6},
}};

}  // namespace

// The span refers to static constants, so callers may keep it for the whole run.
std::span<const HelpPage> helpPages() { return pages; }

}  // namespace qthmenu
