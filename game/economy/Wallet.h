#pragma once

// The player's gold as the economy charges it. The gold bank holds the balance; purchases
// check it and set the new one.
class Wallet {
  public:
    virtual int gold() const = 0;
    virtual void gold(int value) = 0;

  protected:
    ~Wallet() = default;
};
