#pragma once

// getmntinfo(3) asks for this header; nothing in it is used here.
