// The game's saved records as the .NET side declares them; the C++ codec must read and write
// exactly these shapes.
using System;
using System.Reflection;

#if LEGACY_LIBRARY
[assembly: AssemblyVersion("0.9.2.0")]
#else
[assembly: AssemblyVersion("1.0.0.0")]
#endif

#if GENERALMATH_STRUCT
[Serializable]
public struct GeneralMath {
    public double value;
    public int exponent;
    public GeneralMath(double v, int e) { value = v; exponent = e; }
}
#else
[Serializable]
public class GeneralMath {
    public double value;
    public int exponent;
    public GeneralMath() {}
    public GeneralMath(double v, int e) { value = v; exponent = e; }
}
#endif

[Serializable]
public class Mission {
    public int missionCount;
    public int[] missionIds = new int[0];
    public GeneralMath missionProduct = new GeneralMath(0, 0);
}

[Serializable]
public class Mine {
    public int clickLevel = 1;
    public int autoLevel;
    public GeneralMath product = new GeneralMath(0, 0);
    public Mission mission = new Mission();
}

[Serializable]
public class Age {
    public int size;
    public int[] levels;
    public GeneralMath[] products;
    public Mission[] missions;

    public Age(int size) {
        this.size = size;
        levels = new int[size];
        products = new GeneralMath[size];
        missions = new Mission[size];
        for (int i = 0; i < size; i++) {
            products[i] = new GeneralMath(0, 0);
            missions[i] = new Mission();
        }
    }
}

[Serializable]
public class Collection {
    public int index;
    public bool[] isPartUnlocked;
    public bool isCollected;
    private int partSize = 4;

    public Collection(int index) {
        this.index = index;
        isPartUnlocked = new bool[partSize];
    }

    public int PartSize { get { return partSize; } }
}

[Serializable]
public class CustomData<T> {
    public T SaveData;
    public CustomData() {}
    public CustomData(T data) { SaveData = data; }
}
