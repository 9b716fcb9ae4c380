/*
 * Holds, for each language the messages can be shown in, the fixed wording around a message: five
 * notes about a language file that cannot serve, and three layouts for error lines. The table is
 * constant data; the message catalog looks up a code in it, keeps the position found and later
 * reads the same row again by that position. The texts are templates that fill_message completes,
 * so their conversions are a contract with the callers that supply the inserts.
 */
#include "rexx/messages/languages.h"

namespace orvane {

namespace {

// Inserts are taken strictly in order, so a translation may move words but not conversions: the
// main line needs number, program, line and text in that sequence, which the Turkish row keeps
// although its sentence is built differently. The missing and corrupt notes receive the bare code
// and add .mtb themselves, while the other three notes receive a path that already ends in it. In
// the "de" row, error 40.3 with the text "x" comes out as "Fehler 40.3: x". A literal percent sign
// would have to be written as %%.
constexpr LanguageTexts table[] = {
    {
        .code = "en",
        .missing_text = "Text missing from language file: %s.mtb",
        .wrong_count = "Incorrect number of messages in language file: %s",
        .unreadable = "Unable to read from language file: %s",
        .unopenable = "Unable to open language file: %s",
        .corrupt = "Language file: %s.mtb is corrupt",
        .secondary_line = "Error %d.%d: %s",
        .main_line = "Error %d running \"%s\", line %d: %s",
        .main_line_without_line = "Error %d running \"%s\": %s",
    },
    {
        .code = "de",
        .missing_text = "Text fehlt in der sprachspezifischen Datei: %s.mtb",
        .wrong_count = "Ungültige Anzahl von Meldungen in der sprachspezifischen Datei: %s",
        .unreadable = "Kann von der sprachspezifischen Datei nicht lesen: %s",
        .unopenable = "Kann die sprachspezifische Datei nicht öffnen: %s",
        .corrupt = "Sprachspezifische Datei %s.mtb ist beschädigt",
        .secondary_line = "Fehler %d.%d: %s",
        .main_line = "Fehler %d während des Ausführens von \"%s\", Zeile %d: %s",
        .main_line_without_line = "Fehler %d während des Ausführens von \"%s\": %s",
    },
    {
        .code = "es",
        .missing_text = "Falta el texto del fichero de lenguaje: %s.mtb",
        .wrong_count = "Número incorrecto de mensajes en el fichero de lenguaje: %s",
        .unreadable = "Incapaz de leer el fichero de lenguaje: %s",
        .unopenable = "Incapaz de abrir el fichero de lenguaje: %s",
        .corrupt = "Fichero de lenguaje: %s.mtb está corrupto",
        .secondary_line = "Error %d.%d: %s",
        .main_line = "Error %d ejecutando \"%s\" línea %d: %s",
        .main_line_without_line = "Error %d ejecutando \"%s\": %s",
    },
    {
        .code = "no",
        .missing_text = "tekst mangler i språkfil: %s.mtb",
        .wrong_count = "Uriktig antall meldinger i språkfil: %s",
        .unreadable = "Ikke i stand til å lese fra språkfil: %s",
        .unopenable = "Ikke i stand til å åpne språkfil: %s",
        .corrupt = "språkfil: %s.mtb er ødelagt",
        .secondary_line = "Feil %d.%d: %s",
        .main_line = "Feil %d under kjøring av \"%s\" linje %d: %s",
        .main_line_without_line = "Feil %d under kjøring av \"%s\": %s",
    },
    {
        .code = "pt",
        .missing_text = "falta texto no arquivo de linguagem: %s.mtb",
        .wrong_count = "numero incorreto de mensagens no arquivo de linguagem: %s",
        .unreadable = "nao eh possivel ler o arquivo de linguagem: %s",
        .unopenable = "nao eh possivel abrir arquivo de linguagem: %s",
        .corrupt = "arquivo de linguagem: %s.mtb estah corrompido",
        .secondary_line = "Erro %d.%d: %s",
        .main_line = "Erro %d ao executar \"%s\", linha %d: %s",
        .main_line_without_line = "Erro %d ao executar \"%s\": %s",
    },
    {
        .code = "pl",
        .missing_text = "Brakuje tekstu w pliku języka: %s.mtb",
        .wrong_count = "Niepoprawna liczba komunikatów w pliku języka: %s",
        .unreadable = "Nie można czytać z pliku języka: %s",
        .unopenable = "Nie można otworzyć pliku języka: %s",
        .corrupt = "Plik języka: %s.mtb jest zniekształcony",
        .secondary_line = "Błąd %d.%d: %s",
        .main_line = "Błąd %d podczas działania \"%s\", linia %d: %s",
        .main_line_without_line = "Błąd %d podczas działania \"%s\": %s",
    },
    {
        .code = "sv",
        .missing_text = "Text saknas i språkfilen: %s.mtb",
        .wrong_count = "Felaktigt antal meddelanden i språkfilen: %s",
        .unreadable = "Kan inte läsa från språkfilen: %s",
        .unopenable = "Kan inte öppna språkfilen: %s",
        .corrupt = "Språkfilen: %s.mtb är skadad",
        .secondary_line = "Fel %d.%d: %s",
        .main_line = "Fel %d under körning av \"%s\", rad %d: %s",
        .main_line_without_line = "Fel %d under körning av \"%s\": %s",
    },
    {
        .code = "tr",
        .missing_text = "Dil dosyasinda eksik metin var: %s.mtb",
        .wrong_count = "Dil dosyasindaki iletilerin sayisinda yanlislik var: %s",
        .unreadable = "Dil dosyasinin okunmasinda hata ile karsilasildi: %s",
        .unopenable = "Dil dosyasinin acilmasinda hata ile karsilasildi: %s",
        .corrupt = "%s.mtb ismindeki dil dosyasinda kirilma hatasi var",
        .secondary_line = "Hata %d.%d: %s",
        .main_line = "%d hatasi \"%s\" calisiyorken %d numarali satirda olustu: %s",
        .main_line_without_line = "%d hatasi \"%s\" calisiyorken olustu: %s",
    },
};

}  // namespace

// The span points into a constant array that lives as long as the program, so a caller may keep it
// or a reference to one of its rows. MessageCatalog falls back to position 0 and takes a match
// there as the built-in English, for which it opens no file, so "en" has to stay first. The lookup
// compares codes, so the other rows are found wherever they stand, "de" now at 1 and "tr" at 7.
std::span<const LanguageTexts> languages() {
    return table;
}

}  // namespace orvane
