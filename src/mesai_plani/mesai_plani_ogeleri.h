// The inline weekly hours editor of a picked person on the shift planner
// (its time fields, pills and buttons are the team kit's, ortak/ekip).
#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "veri/mesai_program_taslagi.h"

class EkipSaatKutusu;

class QCheckBox;
class QLabel;

namespace mesai_plani {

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
  std::array<EkipSaatKutusu *, 7> baslar_{};
  std::array<EkipSaatKutusu *, 7> bitler_{};
  QLabel *toplam_ = nullptr;
  std::function<void(const TaslakGunleri &)> degisti_;
};

}  // namespace mesai_plani
