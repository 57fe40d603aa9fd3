// The planner's grid: one row per shown day grouped by week, one column per
// 30-minute slice; each cell tells by text and colour how many people are at
// work, how many are needed and how heavy the load is. One painted widget
// with hit testing: a redraw lays out nothing.
#pragma once
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <functional>

#include "mesai_plani/mesai_plani_hesap.h"

namespace mesai_plani {

struct Goster {
  bool gereken = false;
  bool mevcut = true;
  bool yogunluk = true;
  bool operator==(const Goster &) const = default;
};

// One cell as it is drawn.
struct Hucre {
  QString metin;
  QColor zemin;
  QColor yazi;
  bool kalin = false;
  int kenar = 0;  // 0 thin white lines, 1 accent (selection), 2 violet (a picked person)
  double opaklik = 1;
  int sayi = 0;               // people at work, each counted once
  QList<KisiAraligi> mevcut;  // merged per person; filled only for the dialog
  int gereken = 0;
  double yuk = 0;
};

class PlanTablosu : public QWidget {
  Q_OBJECT
 public:
  struct Girdi {
    const PlanDurumu *durum = nullptr;
    QStringList gunler;
    QList<int> dilimler;
    Programlar programlar;
    double enBuyukYuk = 0;
    bool hafta = false;
    Goster goster;
    QSet<QString> secilenGunler;
    QSet<int> secilenDilimler;
    QSet<QString> bilgi;
    QString birim;
  };
  struct Eylemler {
    std::function<void(const QStringList &gunler)> gunleriDegistir;  // toggle days (all in or all out)
    std::function<void(const QList<int> &dilimler, bool ekle)> dilimleriDegistir;
    std::function<void(const QString &gun, int dilim, const Hucre &h)> hucreAc;
  };
  explicit PlanTablosu(Eylemler e, QWidget *ust = nullptr);

  void ayarla(Girdi g);
  // Figures of the laid-out cells (tests).
  const Hucre &hucre(int satir, int sutun) const { return hucreler_[satir][sutun]; }
  int satirSayisi() const { return int(hucreler_.size()); }
  QString ipucu(int satir, int sutun) const;
  // The people at work in a cell, one entry per person (earliest start,
  // latest end), in the order first met.
  QList<KisiAraligi> mevcutListesi(int satir, int sutun) const;
  // Where a day row, a slice column or a week label is (tests press them).
  QRect hucreAlani(int satir, int sutun) const;
  QRect dilimBasligi(int sutun) const;
  QRect gunEtiketi(int satir) const;
  QRect haftaEtiketiAlani(int satir) const;
  QString haftaMetni(int satir) const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;
  bool event(QEvent *e) override;

 private:
  int satirYuksekligi() const { return girdi_.hafta ? 40 : 24; }
  double dilimGenisligi() const;
  int satirUstu(int satir) const;
  void hesapla();
  struct Grup {
    int ilk = 0, son = 0;  // rows, inclusive
    QString etiket;
  };
  Girdi girdi_;
  Eylemler eylemler_;
  QList<QList<Hucre>> hucreler_;
  QList<QList<KisiAraligi>> araliklar_;  // per row
  QList<qint64> gunBaslari_;
  QList<Grup> gruplar_;
  QList<int> grupNo_;  // per row
  // The cells' texts laid out in metinFontu_ (plain or bold).
  QFont metinFontu_;
  QHash<QPair<QString, bool>, QStaticText> metinler_;
};

}  // namespace mesai_plani
