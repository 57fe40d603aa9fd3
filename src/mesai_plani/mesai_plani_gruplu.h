// What the panel shows for its page "mesaiPlani": one shift planner per kind
// of staff (couriers; kitchen and floor when the staff section is on) in a
// stack, with a pill switcher; every page keeps its state while another one
// is shown.
#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "ortak/ekip/ilan_taslagi.h"

class QStackedWidget;
class QPushButton;
class MesaiPlaniSayfasi;

class MesaiPlaniGruplu : public QWidget {
  Q_OBJECT
 public:
  struct Eylemler {
    std::function<void(const QString &tur, const QString &tel)> kuryeyeGit;
    std::function<void(const IlanTaslagi &)> ilanVer;
    std::function<void()> calisanlaraGit;
  };
  MesaiPlaniGruplu(QString f, Eylemler eylemler, QWidget *ust = nullptr);

  // The kinds offered now, in order ("kurye", "mutfak", "salon").
  QStringList turler() const;
  QString gosterilen() const { return gosterilen_; }
  MesaiPlaniSayfasi *sayfa(const QString &tur) const;
  void turSec(const QString &tur);
  // The pills' labels (tests).
  QStringList haplar() const;

 private:
  void yenile();
  QString f_;
  Eylemler eylemler_;
  QString seciliGrup_ = QStringLiteral("kurye");
  QString mutfakAdi_ = QStringLiteral("Mutfak");
  QString salonAdi_ = QStringLiteral("Salon");
  bool kuryeVar_ = true;
  QString gosterilen_;
  QStackedWidget *yigin_ = nullptr;
  QHash<QString, QPointer<MesaiPlaniSayfasi>> sayfalar_;
  QHash<QString, QPointer<QWidget>> sekmeler_;
};
