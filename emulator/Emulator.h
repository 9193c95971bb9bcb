// The stand-in keyboard.
#pragma once
