// The dialogs as the widget tests answer them: without showing anything, and
// remembering what was shown and asked.
#pragma once

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ui/dialogs.h"

namespace tintbox::test {

class TFakeDialogs : public TDialogProvider {
 public:
  struct TQuery {
    QString Caption, Prompt, Preset;
  };

  QStringList Messages;  // the plain messages, in order
  QStringList Errors;    // the error box's texts, in order
  std::vector<TQuery> Queries;
  // The input box's answer: confirmed with Answer, or cancelled.
  bool Confirm = true;
  QString Answer;
  // Runs while a plain message shows, before it is dismissed.
  std::function<void()> WhileMessageShows;
  // The questions asked, in order, and the answer each gets.
  QStringList Questions;
  TModalResult QuestionAnswer = mrCancel;
  // The print dialogs shown; each prints to OutputFile as a PDF, or is
  // cancelled when Print is false.
  int PrintDialogs = 0;
  bool Print = true;
  QString OutputFile;

  void ShowPlainMessage(const QString& AText) override {
    Messages << AText;
    if (WhileMessageShows) WhileMessageShows();
  }
  bool InputQuery(const QString& ACaption, const QString& APrompt, QString& AValue) override {
    Queries.push_back({ACaption, APrompt, AValue});
    if (!Confirm) return false;
    AValue = Answer;
    return true;
  }
  void ShowException(const QString& AText) override { Errors << AText; }
  TModalResult AskQuestion(const QString& AText) override {
    Questions << AText;
    return QuestionAnswer;
  }
  bool ExecPrintDialog(QPrinter& APrinter) override {
    ++PrintDialogs;
    if (!Print) return false;
    APrinter.setOutputFormat(QPrinter::PdfFormat);
    APrinter.setOutputFileName(OutputFile);
    return true;
  }

  void Reset() {
    Messages.clear();
    Errors.clear();
    Queries.clear();
    Confirm = true;
    Answer.clear();
    WhileMessageShows = nullptr;
    Questions.clear();
    QuestionAnswer = mrCancel;
    PrintDialogs = 0;
    Print = true;
    OutputFile.clear();
  }
};

}  // namespace tintbox::test
