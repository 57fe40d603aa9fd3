// Small screen pieces of the shift planner: the time field that formats what
// is typed as HH:MM, the pill and toggle buttons, and the inline weekly hours
// editor of a picked person.
#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "ortak/mesai/mesai_program_taslagi.h"

class QCheckBox;
class QLabel;

namespace mesai_plani {

// A time field: keeps the digits (four at most) and puts ":" after the
// second; every change is handed on formatted. A value the owner merely
// echoes back never moves the caret.
class SaatKutusu : public QLineEdit {
  Q_OBJECT
 public:
  SaatKutusu(const QString &deger, std::function<void(const QString &)> degisti, int genislik,
             QWidget *ust = nullptr);
  // The owner's value: replaces the text only when it differs from both the
  // text and the value passed before.
  void degerAyarla(const QString &deger);
  void pasifAyarla(bool pasif);
  // The formatting rule (pure): digits kept, ":" after the second.
  static QString bicimle(const QString &yeni);

 private:
  QString onceki_;
  std::function<void(const QString &)> degisti_;
};

// A selectable pill; `yumusak` fills a selected pill lightly.
QPushButton *planHap(const QString &etiket, bool secili, std::function<void()> tik, const QColor &renk,
                     bool yumusak = false, QWidget *ust = nullptr);
// A small toggle button (radius 4, 13 px text).
QPushButton *planDugme(const QString &etiket, bool secili, std::function<void()> tik, const QColor &renk,
                       QWidget *ust = nullptr);

// The seven days of one person's week with a day-off box and start and end
// fields each, and the weekly total. Every change hands the new week (the
// working days only) to the owner.
class HaftalikSaatGirisi : public QWidget {
  Q_OBJECT
 public:
  HaftalikSaatGirisi(const TaslakGunleri &hafta, std::function<void(const TaslakGunleri &)> degisti,
                     QWidget *ust = nullptr);
  // A new week from the owner: the fields are filled anew only when its key
  // differs from the last one, keeping what was typed on days now off.
  void haftaAyarla(const TaslakGunleri &hafta);
  static QString _anahtar(const TaslakGunleri &hafta);
  // Changes one day (tests press the same path as the fields).
  void _degis(const QString &gun, std::optional<QString> bas, std::optional<QString> bit,
              std::optional<bool> izin);
  QString toplamMetni() const;

 private:
  struct Girdi {
    QString bas, bit;
    bool izin = true;
  };
  void cevir(const TaslakGunleri &hafta, bool izinlileriKoru);
  void guncelle();
  TaslakGunleri hafta_;
  std::array<Girdi, 7> girdi_;
  std::array<QCheckBox *, 7> izinler_{};
  std::array<SaatKutusu *, 7> baslar_{};
  std::array<SaatKutusu *, 7> bitler_{};
  QLabel *toplam_ = nullptr;
  std::function<void(const TaslakGunleri &)> degisti_;
};

}  // namespace mesai_plani
