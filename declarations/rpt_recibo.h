#pragma once

#include "Report.h"

// The withholding certificate of a deed: its number and date, the agent, the deed and the tax
// withheld, and one line per party of the deed. Fed by the certificate query.
class rpt_recibo : public report::Report
{
public:
    rpt_recibo();
};
