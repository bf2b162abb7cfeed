#pragma once

// Implemented by the deed editor. The party and real-estate editors that it opens keep it
// disabled while they are open and give it back when they close; it then reads its grids
// again when it becomes the active window (its Form_Activate), so nothing is handed back.
// Opened by any other window (the operation editor), they disable nothing.
class EscrituraLlamadora
{
public:
    virtual ~EscrituraLlamadora() = default;
};
