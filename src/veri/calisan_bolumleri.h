// The business's own names of its kitchen and floor sections as the staff,
// shift and report screens show them: read once per business code for the
// run through the shift planner's shared read ("calisan_bolum_adlari").
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

namespace calisan_bolumleri {

struct BolumAdlari {
  QString mutfak = QString(QLatin1String("Mutfak"));
  QString salon = QString(QLatin1String("Salon"));
};

// Kept per business code after the first read; a blank name, a failure or an
// answer that is no map gives the defaults.
QCoro::Task<BolumAdlari> bolumAdlari(QString kod);
// Tests: forget what was read (also the shared read's answer).
void unut();

}  // namespace calisan_bolumleri
