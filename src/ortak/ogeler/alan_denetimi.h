// The check of a form's typed fields: each field watched by its rule
// (zemvar/alan_denetimi.h) as the person types, its message in a small label
// under the field in the theme's error colour, and one check of every field
// before a save, which then sends nothing while a message stands. The fields
// keep what was typed.
//
//   auto *d = new AlanDenetimi(this);
//   d->ekle(tutar_, alan_denetimi::tutarKurali());
//   ... on "Kaydet": if (!d->denetle()) return;
#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "zemvar/alan_denetimi.h"

class QLabel;
class QLineEdit;
class QWidget;

class AlanDenetimi : public QObject {
  Q_OBJECT
 public:
  explicit AlanDenetimi(QWidget *form);

  // Watches `alan`: `kural` runs on every edit and its message shows under
  // the field. A field that already lies in a layout takes its place there
  // with its message beneath (unless `yerinde` is false); a form that lays
  // its fields out later, or in a row too narrow for a sentence, puts
  // etiket(alan, ust) where the message belongs itself.
  void ekle(QLineEdit *alan, alan_denetimi::Kural kural, bool yerinde = true);
  // A field that is not typed into (a day button, a choice): `kural` gives
  // its message; the form calls yenile(alan) when the field changes.
  void ekle(QWidget *alan, std::function<QString()> kural, bool yerinde = true);
  // The field's rule run again, its message shown or cleared.
  void yenile(QWidget *alan);

  // Every field's rule run and each message shown; the focus goes to the
  // first wrong field unless `odakla` is false (a save on leaving a field
  // does not hold the person in it). True when every field is good.
  bool denetle(bool odakla = true);
  // The first message standing after the last check; empty when none.
  QString ilkHata() const;

  // The field's message label under `ust`: the one it has, moved there, or a
  // new one with the message standing when the old one went with a redrawn
  // body.
  QLabel *etiket(QWidget *alan, QWidget *ust);

  // The message shown beside `alan`; empty when there is none (or the field
  // is watched by no check).
  static QString mesaj(const QWidget *alan);
  // The label that shows it, when there is one.
  static QLabel *hataEtiketi(const QWidget *alan);

 Q_SIGNALS:
  // A field's message appeared or went.
  void degisti();

 private:
  struct Alan {
    QPointer<QWidget> alan;
    std::function<QString()> kural;
    QPointer<QLabel> etiket;
    QString mesaj;
  };
  Alan *bul(const QWidget *alan);
  void goster(Alan &a);
  QLabel *etiketKur(Alan &a, QWidget *ust);

  QList<Alan> alanlar_;
};
