// The player's language: the texts of the number box, the example window, the
// question before printing and the fatal messages in each language built in, the dialogs sized to
// them, the language taken from the environment, and the .ts files complete.
#include "ui/language.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "fakedialogs.h"
#include "game/game.h"
#include "picture/bmpwriter.h"
#include "printers.h"
#include "rules/random.h"
#include "ui/dialogs.h"
#include "ui/mainwindow.h"

using namespace tintbox;

namespace {

// What the player reads in one language.
struct TTexts {
  // Taken by InstallLanguage as it stands. An empty value and "ru" are both expected to give the
  // Russian texts, as the check on the question before printing below shows.
  const char* Language;  // as InstallLanguage takes it
  const char* NumberBoxTitle;
  const char* NumberBoxPrompt;
  const char* ExampleTitle;
  const char* NoPictures;
};

// The untranslated texts. The list below holds them twice, under "" and under "ru", so both ways
// of asking for Russian must end in the same source texts.
const TTexts Russian = {"", "Выбор картинки", "Пожалуйста, введите номер картинки:", "Пример",
                        "Нет картинок. Программа будет завершена!"};

// Each row drives one pass of the main language test, which installs the language, plays the game
// and compares what was shown with the row.
const TTexts Languages[] = {
    Russian,
    {"ru", "Выбор картинки", "Пожалуйста, введите номер картинки:", "Пример",
     "Нет картинок. Программа будет завершена!"},
    {"en", "Choose a picture", "Please type the number of the picture:", "Example",
     "No pictures found. The game will now close."},
    {"de", "Bild auswählen", "Bitte gib die Nummer des Bildes ein:", "Vorlage",
     "Keine Bilder gefunden. Das Programm wird jetzt beendet."},
    {"fr", "Choisir une image", "Tape le numéro de l'image :", "Modèle",
     "Aucune image trouvée. Le programme va se fermer."},
    {"es", "Elegir un dibujo", "Escribe el número del dibujo:", "Modelo",
     "No se ha encontrado ningún dibujo. El programa se va a cerrar."},
    {"it", "Scegli un disegno", "Scrivi il numero del disegno:", "Modello",
     "Nessun disegno trovato. Il programma ora si chiude."},
    {"pt_BR", "Escolher um desenho", "Digite o número do desenho:", "Modelo",
     "Nenhum desenho encontrado. O programa vai fechar."},
    {"pl", "Wybór obrazka", "Wpisz numer obrazka:", "Wzór",
     "Nie znaleziono żadnych obrazków. Program zostanie zamknięty."},
    {"uk", "Вибір малюнка", "Будь ласка, введи номер малюнка:", "Зразок",
     "Немає жодного малюнка. Програму буде закрито."},
    {"nl", "Kleurplaat kiezen", "Typ het nummer van de kleurplaat:", "Voorbeeld",
     "Geen kleurplaten gevonden. Het programma wordt nu afgesloten."},
};

// The question before printing in the program's own Russian. A language's shown question must
// equal this text exactly when that language is "" or "ru".
const char* const PrintQuestion =
    "Напечатать пустую страницу, чтобы раскрашивать карандашами? Если нет, картинка будет "
    "напечатана такой, какой она раскрашена сейчас.";

// What the game shows in the language installed now: the number box, the
// example window's caption, the no-pictures and the too-many-colours messages,
// the question before printing.
struct TShown {
  // A field stays empty when the game never showed that text. NoPictures and TooManyColours are
  // filled only when exactly two messages were recorded.
  QString NumberBoxTitle, NumberBoxPrompt, ExampleTitle, NoPictures, TooManyColours, PrintQuestion;
};

// Makes the parent folders first, since "two" and "many" do not exist in the temporary folder yet.
// A failed open ends only this helper, because ASSERT returns from a void function; the caller
// goes on.
void WriteFile(const QString& APath, const std::vector<uint8_t>& ABytes) {
  QDir().mkpath(QFileInfo(APath).path());
  QFile F(APath);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write(reinterpret_cast<const char*>(ABytes.data()), qsizetype(ABytes.size()));
}

// Plays the game three times against picture folders in a temporary folder. Fake dialogs record
// every message, query and question instead of showing them. The game's own folder, Root/tintbox,
// is never created here.
TShown Shown() {
  TShown S;
  QTemporaryDir Dir;
  const QString Root = Dir.path();
  // Left empty so that the game finds no pictures and shows its fatal message.
  QDir().mkpath(Root + "/none");
  // Two colours beside black; and eleven, one too many.
  WriteFile(Root + "/two/1.bmp", Bmp24(5, 3, [](int32_t X, int32_t) {
              // Traced by column: X = 0 and 1 give 0x0000FF, X = 2 gives 0, and X = 3 and 4 give
              // 0x00FF00.
              return X < 2 ? 0x0000FF : X > 2 ? 0x00FF00 : 0;
            }));
  // X = 0..10 gives 0x101010 up to 0xB0B0B0, eleven different non-zero values. The message is then
  // expected to contain "1", the picture's number, and "10", the colour limit.
  WriteFile(Root + "/many/1.bmp",
            Bmp24(11, 1, [](int32_t X, int32_t) { return TColor(0x101010 * uint32_t(X + 1)); }));

  // Every confirmation is answered with false. The provider is set back to null before Dialogs
  // goes out of scope.
  test::TFakeDialogs Dialogs;
  Dialogs.Confirm = false;
  SetDialogProvider(&Dialogs);
  // A fixed seed, so every call of Shown plays the same game.
  TRandom Random(1);
  // A fresh form and game for each folder. FormShow runs only if FormCreate left the form open,
  // since a fatal message closes it. AThen runs last, with both still alive.
  const auto Play = [&](const char* AFolder, const std::function<void(TForm1&, TGame&)>& AThen) {
    TForm1 Form;
    TGame Game(Form, Random, (Root + "/tintbox").toStdString(),
               (Root + "/" + AFolder).toStdString());
    Game.FormCreate();
    if (!Form.Closed()) Game.FormShow();
    if (AThen) AThen(Form, Game);
  };
  // The order gives the order of the messages: index 0 comes from "none" and index 1 from "many".
  Play("none", nullptr);
  Play("many", nullptr);
  if (Dialogs.Messages.size() == 2) {
    S.NoPictures = Dialogs.Messages[0];
    S.TooManyColours = Dialogs.Messages[1];
  }
  // PrintPicture records the question before printing, indexClick records the number box query,
  // and exClick opens the example window.
  Play("two", [&](TForm1& Form, TGame& Game) {
    Form.show();
    Game.PrintPicture();
    Game.indexClick();
    // The example window is modal: read its caption once it shows, then close it.
    QTimer Poll;
    Poll.setInterval(10);
    QObject::connect(&Poll, &QTimer::timeout, [&] {
      for (QWidget* W : QApplication::topLevelWidgets())
        if (auto* D = qobject_cast<QDialog*>(W); D && D->isVisible()) {
          S.ExampleTitle = D->windowTitle();
          D->close();
        }
    });
    Poll.start();
    Game.exClick();
  });
  // Reset before Dialogs is destroyed, so the game keeps no pointer to it.
  SetDialogProvider(nullptr);
  EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join("; ").toStdString();
  // The number box and the print question each come from the last query and question recorded.
  if (!Dialogs.Queries.empty()) {
    S.NumberBoxTitle = Dialogs.Queries.back().Caption;
    S.NumberBoxPrompt = Dialogs.Queries.back().Prompt;
  }
  if (!Dialogs.Questions.isEmpty()) S.PrintQuestion = Dialogs.Questions.back();
  return S;
}

// Qt's caption of the Cancel button in ALanguage, from its catalogue when
// installed.
QString QtCancel(const QString& ALanguage) {
  // English and "" have no entry and give "Cancel". A translated caption is expected only when
  // Qt's own qtbase catalogue for that language exists. For example, "de" gives "Abbrechen" only
  // if qtbase_de.qm is present, and "Cancel" otherwise.
  static const std::map<QString, QString> Cancel = {
      {"ru", "Отмена"},   {"de", "Abbrechen"}, {"fr", "Annuler"},
      {"es", "Cancelar"}, {"it", "Annulla"},   {"pt_BR", "Cancelar"},
      {"pl", "Anuluj"},   {"uk", "Скасувати"}, {"nl", "Annuleren"}};
  const auto It = Cancel.find(ALanguage);
  const QString Catalogue =
      QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_" + ALanguage + ".qm";
  return It != Cancel.end() && QFile::exists(Catalogue) ? It->second : QStringLiteral("Cancel");
}

// Every child inside the dialog, and every label and button wide enough for
// its text.
void ExpectFits(QDialog& AForm, const QString& AWhat) {
  // Only direct children visible within the dialog are checked. A nested widget's geometry is
  // relative to its own parent, not to AForm.
  for (QWidget* W : AForm.findChildren<QWidget*>()) {
    if (!W->isVisibleTo(&AForm) || W->parentWidget() != &AForm) continue;
    EXPECT_TRUE(AForm.rect().contains(W->geometry()))
        << AWhat.toStdString() << ": " << W->metaObject()->className() << " at "
        << W->geometry().x() << "," << W->geometry().y() << " " << W->width() << "x" << W->height()
        << " outside " << AForm.width() << "x" << AForm.height();
  }
  // Each label is measured with word wrap at its current width. A label that is too narrow wraps
  // into more lines and then fails the height check.
  const QFontMetrics Metrics(AForm.font(), &AForm);
  for (QLabel* L : AForm.findChildren<QLabel*>()) {
    const QRect Need = Metrics.boundingRect(QRect(0, 0, L->width(), 0),
                                            Qt::TextWordWrap | Qt::TextExpandTabs, L->text());
    EXPECT_LE(Need.width(), L->width()) << AWhat.toStdString();
    EXPECT_LE(Need.height(), L->height()) << AWhat.toStdString();
  }
  // The mnemonic '&' is not drawn, so "&Yes" is measured as "Yes". A button needs that width plus
  // 8 pixels.
  for (QPushButton* B : AForm.findChildren<QPushButton*>())
    EXPECT_GE(B->width(), Metrics.horizontalAdvance(B->text().remove('&')) + 8)
        << AWhat.toStdString() << ": " << B->text().toStdString();
}

class LanguageTest : public ::testing::Test {
 protected:
  // Puts back the untranslated texts so the next test starts from them.
  void TearDown() override { InstallLanguage(QString()); }
};

}  // namespace

TEST_F(LanguageTest, EachLanguageShowsItsTextsInDialogsThatFitThem) {
  for (const TTexts& L : Languages) {
    SCOPED_TRACE(std::string("language \"") + L.Language + "\"");
    // Language codes are ASCII, so Latin-1 reads them unchanged.
    InstallLanguage(QString::fromLatin1(L.Language));
    const TShown S = Shown();
    EXPECT_EQ(S.NumberBoxTitle, QString::fromUtf8(L.NumberBoxTitle));
    EXPECT_EQ(S.NumberBoxPrompt, QString::fromUtf8(L.NumberBoxPrompt));
    EXPECT_EQ(S.ExampleTitle, QString::fromUtf8(L.ExampleTitle));
    EXPECT_EQ(S.NoPictures, QString::fromUtf8(L.NoPictures));
    // The picture's number and the colour limit are in the text, the Russian's
    // own characters are not (nothing left untranslated).
    EXPECT_TRUE(S.TooManyColours.contains(QStringLiteral("1")) &&
                S.TooManyColours.contains(QStringLiteral("10")))
        << S.TooManyColours.toStdString();
    // Every %N marker must have been replaced by its value.
    EXPECT_FALSE(S.TooManyColours.contains('%')) << S.TooManyColours.toStdString();

    // The dialogs take their size from these texts.
    TInputQueryForm Box(S.NumberBoxTitle, S.NumberBoxPrompt, QStringLiteral("12"));
    // The number box's Cancel caption follows Qt's catalogue, not the game's translation.
    EXPECT_EQ(Box.CancelButton()->text(), QtCancel(QString::fromLatin1(L.Language)));
    ExpectFits(Box, S.NumberBoxPrompt);
    // The edit box starts at or after the prompt's right edge, so the two never overlap.
    EXPECT_GE(Box.Edit()->x(), Box.Prompt()->x() + Box.Prompt()->width());
    for (const QString& Text : {S.NoPictures, S.TooManyColours}) {
      TMessageForm Message(Text);
      ExpectFits(Message, Text);
    }
    // The question before printing: translated (the Russian source only where
    // Russian is shown) on a form that fits it and Qt's buttons.
    const bool Russian = !*L.Language || QString::fromLatin1(L.Language) == "ru";
    // The question equals the Russian source exactly for the two Russian rows and differs from it
    // for every other row.
    EXPECT_EQ(S.PrintQuestion == QString::fromUtf8(PrintQuestion), Russian)
        << S.PrintQuestion.toStdString();
    EXPECT_FALSE(S.PrintQuestion.isEmpty());
    // The buttons are Yes, No and Cancel, asking the question again on a form of its own to check
    // its size.
    TMessageForm Question(S.PrintQuestion, nullptr, {mrYes, mrNo, mrCancel});
    ExpectFits(Question, S.PrintQuestion);
    EXPECT_EQ(Question.Button(mrCancel)->text(), QtCancel(QString::fromLatin1(L.Language)));
  }
}

// With no language installed, Qt's English captions remain: Yes and No keep their mnemonic '&',
// while OK and Cancel have none.
TEST_F(LanguageTest, UnderCTheButtonsStayOKAndCancel) {
  InstallLanguage(QString());
  TInputQueryForm Box(QStringLiteral("Выбор картинки"), QStringLiteral("Номер:"), "1");
  EXPECT_EQ(Box.OKButton()->text(), QStringLiteral("OK"));
  EXPECT_EQ(Box.CancelButton()->text(), QStringLiteral("Cancel"));
  TMessageForm Message(QStringLiteral("Нет картинок"));
  EXPECT_EQ(Message.OKButton()->text(), QStringLiteral("OK"));
  TMessageForm Question(QString::fromUtf8(PrintQuestion), nullptr, {mrYes, mrNo, mrCancel});
  EXPECT_EQ(Question.Button(mrYes)->text(), QStringLiteral("&Yes"));
  EXPECT_EQ(Question.Button(mrNo)->text(), QStringLiteral("&No"));
  EXPECT_EQ(Question.Button(mrCancel)->text(), QStringLiteral("Cancel"));
}

// Russian is absent because it is the source language, not a translation. The list is expected in
// sorted order.
TEST(Language, EveryTranslationIsBuiltIn) {
  EXPECT_EQ(Translations(), QStringList({"de", "en", "es", "fr", "it", "nl", "pl", "pt_BR", "uk"}));
}

// The first wanted tag that matches a language wins. Region and script are dropped, and any
// Portuguese gives pt_BR. Russian gives "ru". When nothing matches, the result is "".
TEST(Language, PickedFromTheWantedLanguagesInTheirOrder) {
  struct TCase {
    QStringList Wanted;
    const char* Want;
  } Cases[] = {
      {{"de-DE", "de-Latn-DE", "de"}, "de"},
      {{"pt-BR", "pt-Latn-BR", "pt"}, "pt_BR"},
      {{"pt-PT", "pt-Latn-PT"}, "pt_BR"},  // the other country's Portuguese
      {{"en-GB", "en-Latn-GB"}, "en"},
      {{"nl-BE"}, "nl"},
      {{"uk-UA", "uk-Cyrl-UA", "uk"}, "uk"},
      {{"fr", "fr-Latn-FR", "fr-FR", "de"}, "fr"},
      {{"ja", "ja-Jpan-JP", "pl"}, "pl"},  // no Japanese: the next one
      {{"ru-RU", "de"}, "ru"},             // the program's own texts
      {{"ja-JP"}, ""},
      {{"C"}, ""},
      {{"xx"}, ""},
      {{}, ""},
  };
  // Each case reports its wanted list on failure, so a failing row can be told apart.
  for (const TCase& C : Cases)
    EXPECT_EQ(PickLanguage(C.Wanted), QString::fromLatin1(C.Want))
        << C.Wanted.join(' ').toStdString();
}

// The language the program starts in, from the environment: each row runs in
// a process of its own, started with those variables, since Qt reads the
// system locale once.
TEST(Language, TakenFromTheEnvironment) {
  // In the threadsafe style each EXPECT_EXIT runs in a newly started copy of the test program.
  // That copy reads the variables set just before it, not a locale already read by this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct TCase {
    // In order: LANGUAGE, LC_ALL, LC_MESSAGES and LANG. An empty value stands for an unset
    // variable.
    const char *Language, *All, *Messages, *Lang, *Title;
  } Cases[] = {
      {"", "", "", "C.UTF-8", "Выбор картинки"},
      {"", "", "", "", "Выбор картинки"},
      {"", "", "", "ru_RU.UTF-8", "Выбор картинки"},
      {"", "", "", "de_DE.UTF-8", "Bild auswählen"},
      {"fr", "", "", "de_DE.UTF-8", "Choisir une image"},
      {"ja:pl", "", "", "de_DE.UTF-8", "Wybór obrazka"},
      {"", "nl_NL.UTF-8", "", "de_DE.UTF-8", "Kleurplaat kiezen"},
      {"", "", "pt_BR.UTF-8", "de_DE.UTF-8", "Escolher um desenho"},
      {"", "", "ja_JP.UTF-8", "de_DE.UTF-8", "Выбор картинки"},
      // As gettext does: under C, LANGUAGE does not count.
      {"fr", "", "", "C.UTF-8", "Выбор картинки"},
      {"de", "POSIX", "", "fr_FR.UTF-8", "Выбор картинки"},
  };
  // An empty value unsets the variable rather than setting it to an empty string.
  const auto Set = [](const char* AName, const char* AValue) {
    if (*AValue)
      qputenv(AName, AValue);
    else
      qunsetenv(AName);
  };
  // Only the variables that were set are saved. The rest are unset again afterwards.
  const char* const Names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<const char*, QByteArray> Saved;
  for (const char* Name : Names)
    if (qEnvironmentVariableIsSet(Name)) Saved[Name] = qgetenv(Name);
  for (const TCase& C : Cases) {
    const std::string Row = std::string("LANGUAGE=") + C.Language + " LC_ALL=" + C.All +
                            " LC_MESSAGES=" + C.Messages + " LANG=" + C.Lang;
    Set("LANGUAGE", C.Language);
    Set("LC_ALL", C.All);
    Set("LC_MESSAGES", C.Messages);
    Set("LANG", C.Lang);
    // The child prints its title to stderr and exits 0 on a match; the empty matcher accepts any
    // output. The rows show the order of the variables: LANGUAGE "ja:pl" over LANG de gives
    // Polish, LC_ALL and LC_MESSAGES win over LANG, and LANGUAGE is ignored under C or POSIX.
    EXPECT_EXIT(
        {
          InstallLanguage(EnvironmentLanguage());
          const QString Title = Shown().NumberBoxTitle;
          std::fprintf(stderr, "number box: %s\n", Title.toUtf8().constData());
          std::exit(Title == QString::fromUtf8(C.Title) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << Row << ", want " << C.Title;
  }
  // Restores the environment as it was before the test.
  for (const char* Name : Names)
    if (Saved.count(Name))
      qputenv(Name, Saved[Name]);
    else
      qunsetenv(Name);
}

// ---------------------------------------------------------------------------
// The .ts files.

namespace {

// Type is the type attribute of the translation element, such as unfinished, and is empty on a
// finished entry.
struct TMessage {
  QString Context, Source, Translation, Type;
};

// Both languages are read from the root TS element's attributes.
struct TTsFile {
  QString Language, SourceLanguage;
  std::vector<TMessage> Messages;
};

// Streams the XML and keeps the latest context name. Each message element appends an entry with
// that context, and the following source and translation elements fill it. Message is reassigned
// right after each push_back, so the pointer never outlives a reallocation. An unreadable file is
// reported and gives an empty result.
TTsFile ReadTs(const QString& APath) {
  TTsFile File;
  QFile F(APath);
  if (!F.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << APath.toStdString();
    return File;
  }
  QXmlStreamReader Xml(&F);
  QString Context;
  TMessage* Message = nullptr;
  while (!Xml.atEnd()) {
    // Only start elements matter. readElementText consumes an element's text and its end tag.
    if (!Xml.readNext() || !Xml.isStartElement()) continue;
    const auto Name = Xml.name();
    if (Name == QLatin1String("TS")) {
      File.Language = Xml.attributes().value("language").toString();
      File.SourceLanguage = Xml.attributes().value("sourcelanguage").toString();
    } else if (Name == QLatin1String("name")) {
      Context = Xml.readElementText();
    } else if (Name == QLatin1String("message")) {
      File.Messages.push_back({Context, {}, {}, {}});
      Message = &File.Messages.back();
    } else if (Name == QLatin1String("source") && Message) {
      Message->Source = Xml.readElementText();
    } else if (Name == QLatin1String("translation") && Message) {
      Message->Type = Xml.attributes().value("type").toString();
      Message->Translation = Xml.readElementText();
    }
  }
  EXPECT_FALSE(Xml.hasError()) << APath.toStdString() << ": " << Xml.errorString().toStdString();
  return File;
}

// Collects the set of %N markers, so order and repeats do not count. For example, "%2 of %1 %1"
// gives {"%1", "%2"}.
std::set<QString> Placeholders(const QString& AText) {
  std::set<QString> Found;
  static const QRegularExpression Marker(QStringLiteral("%\\d+"));
  for (const auto& M : Marker.globalMatch(AText)) Found.insert(M.captured());
  return Found;
}

}  // namespace

// Texts extracted fresh from the sources are compared with each translation file both ways:
// nothing stale, nothing missing, each entry finished, non-blank, and with the same placeholders.
TEST(Translations, EveryTextOfTheSourcesFinishedInEveryLanguageWithItsPlaceholders) {
  // The texts as they stand in the sources now, extracted as a translator
  // would extract them.
  QTemporaryDir Dir;
  const QString Extracted = Dir.filePath("extracted.ts");
  QProcess Lupdate;
  Lupdate.start(QStringLiteral(TINTBOX_LUPDATE),
                {"-silent", "-locations", "none", "-source-language", "ru_RU",
                 QStringLiteral(TINTBOX_SOURCE_DIR "/src"), "-ts", Extracted});
  // Allowed 60 seconds to finish.
  ASSERT_TRUE(Lupdate.waitForFinished(60000)) << "lupdate did not finish";
  ASSERT_EQ(Lupdate.exitCode(), 0) << Lupdate.readAllStandardError().toStdString();
  std::set<std::pair<QString, QString>> Texts;
  for (const TMessage& M : ReadTs(Extracted).Messages) Texts.insert({M.Context, M.Source});
  // Fewer than six texts would mean the extraction found almost nothing.
  ASSERT_GE(Texts.size(), 6u);

  const QDir Folder(QStringLiteral(TINTBOX_SOURCE_DIR "/translations"));
  // Sorted by name, so Names can be compared with the list Translations returns.
  const QStringList Files = Folder.entryList({"tintbox_*.ts"}, QDir::Files, QDir::Name);
  QStringList Names;
  for (const QString& Name : Files) {
    SCOPED_TRACE(Name.toStdString());
    // Strips "tintbox_" (8 characters) and ".ts" (3). For example, "tintbox_pt_BR.ts" has 16
    // characters, and mid(8, 5) gives "pt_BR".
    const QString Language = Name.mid(8, Name.size() - 8 - 3);
    Names << Language;
    const TTsFile File = ReadTs(Folder.filePath(Name));
    EXPECT_EQ(File.Language, Language);
    EXPECT_EQ(File.SourceLanguage, QStringLiteral("ru_RU"));
    std::set<std::pair<QString, QString>> Translated;
    for (const TMessage& M : File.Messages) {
      const std::string What = (M.Context + ": " + M.Source).toStdString();
      // An entry whose text no longer appears in the sources.
      EXPECT_TRUE(Texts.count({M.Context, M.Source})) << "no longer in the sources: " << What;
      // A non-empty type means the entry is not finished.
      EXPECT_TRUE(M.Type.isEmpty()) << M.Type.toStdString() << ": " << What;
      EXPECT_FALSE(M.Translation.trimmed().isEmpty()) << "empty: " << What;
      EXPECT_EQ(Placeholders(M.Translation), Placeholders(M.Source))
          << What << " -> " << M.Translation.toStdString();
      Translated.insert({M.Context, M.Source});
    }
    // The other direction: every extracted text must have an entry in this file.
    for (const auto& [Context, Source] : Texts)
      EXPECT_TRUE(Translated.count({Context, Source}))
          << "not translated: " << (Context + ": " + Source).toStdString();
  }
  // Every file is built into the program.
  EXPECT_EQ(Names, Translations());
}
